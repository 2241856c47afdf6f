#include "obj_exporter.h"

#include "busy_progress.h"
#include "file_error_cause.h"
#include "geometry.h"
#include "geometry_instance.h"
#include "log.h"
#include "material.h"
#include "renderer.h"
#include "texture.h"
#include "tvp_check.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>
#include <vector>

namespace {

const QString NoMaterialName = QStringLiteral("no_material");
const QString LineEnd = QStringLiteral("\r\n");

// QString::arg of a double: six significant digits, '.' whatever the locale, an exponent only
// for very small or large values.
QString Number(float value)
{
    return QStringLiteral("%1").arg(double(value), 0, 'g', -1);
}

QString Triple(const char* keyword, float a, float b, float c)
{
    return QLatin1String(keyword) + QLatin1Char(' ') + Number(a) + QLatin1Char(' ') + Number(b) + QLatin1Char(' ')
        + Number(c) + LineEnd;
}

QString Block(const QString& name, const QString& body)
{
    return QStringLiteral("newmtl ") + name + LineEnd + body;
}

// The texture file a material's "map_Kd" line names, as written there; "" for none.
QString TextureFileName(const Material& material)
{
    const ValDir* entry = material.GetValDir();
    const QString texture = entry ? entry->GetString(QStringLiteral("texture0"), QString()) : QString();
    return texture.isEmpty() ? QString() : ObjExporter::CleanTextureName(tvp::CatalogueText(texture));
}

QString MaterialBody(const Material& material)
{
    TVP_CHECK(material.GetValDir());
    const Vec4& ka = material.GetAmbient();
    const Vec4& kd = material.GetDiffuse();
    const Vec4& ks = material.GetSpecular();
    QString text = Triple("Ka", ka.x, ka.y, ka.z) + Triple("Kd", kd.x, kd.y, kd.z) + Triple("Ks", ks.x, ks.y, ks.z)
        + QStringLiteral("d ") + Number(material.GetAlpha()) + LineEnd + QStringLiteral("Ns ")
        + Number(material.GetShininess()) + LineEnd;
    const QString texture = TextureFileName(material);
    if (!texture.isEmpty())
        text += QStringLiteral("map_Kd ") + texture + LineEnd;
    return text;
}

QString NoMaterialBody()
{
    return QStringLiteral("Ka 1 1 1\r\nKd 1 1 1\r\nKs 0 0 0\r\nd 1\r\nNs 0\r\n");
}

// The names of the materials an export uses. Two materials whose entry names give the same
// identifier would share one MTL block, so the later one gets a numbered name.
class MaterialNames
{
public:
    MaterialNames() { m_taken.insert(NoMaterialName); }

    QString NameOf(const Material* material)
    {
        const auto known = m_names.find(material);
        if (known != m_names.end())
            return known->second;
        QString name = material ? ObjExporter::MaterialName(material) : NoMaterialName;
        if (material) {
            const QString base = name;
            for (int n = 2; m_taken.contains(name); ++n)
                name = base + QLatin1Char('_') + QString::number(n);
        }
        m_taken.insert(name);
        m_names.emplace(material, name);
        return name;
    }

    // Blocks sorted by name, so that the same scene always gives the same file.
    QString Mtl() const
    {
        std::vector<std::pair<QString, const Material*>> blocks;
        for (const auto& entry : m_names)
            blocks.emplace_back(entry.second, entry.first);
        std::sort(blocks.begin(), blocks.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        QString text;
        for (const auto& block : blocks)
            text += Block(block.first, block.second ? MaterialBody(*block.second) : NoMaterialBody()) + LineEnd;
        return text;
    }

    // The image files the library names, each once, in the order of the names.
    QList<std::pair<QString, QByteArray>> Textures() const
    {
        std::map<QString, QByteArray> files;
        for (const auto& entry : m_names) {
            if (!entry.first)
                continue;
            const QString name = TextureFileName(*entry.first);
            const std::shared_ptr<Texture>& texture = entry.first->GetTexture();
            if (!name.isEmpty() && texture && !files.count(name))
                files.emplace(name, texture->GetFileBytes());
        }
        return QList<std::pair<QString, QByteArray>>(files.begin(), files.end());
    }

private:
    std::map<const Material*, QString> m_names;
    QSet<QString> m_taken;
};

// Logs the failure of file, given the errno of the failed call, and keeps the first cause.
void LogFailure(const QSaveFile& file, int errorNumber, QString* cause)
{
    const QString why = FileErrorCause::Explain(file, FileErrorCause::Access::Write, errorNumber);
    tvp::LogError(ObjExporter::tr("ObjExporter::Export: не удалось записать файл \"%1\": %2")
                      .arg(QDir::toNativeSeparators(file.fileName()), why));
    if (cause && cause->isEmpty())
        *cause = QDir::toNativeSeparators(file.fileName()) + QStringLiteral(": ") + why;
}

// The OBJ text of items, handed to put a placed module at a time (a room's whole text would be
// copied over and over as it grows), with a step of the document's progress after each; names
// gets the materials used. False as soon as put fails.
bool WriteObj(const QList<ObjExportItem>& items, const QString& mtlFileName, MaterialNames& names,
    const std::function<bool(const QString&)>& put)
{
    // The render queues of the instances' lists, fetched once, by instance.
    QHash<const GeometryInstance*, QList<const MatGroupInstance*>> entries;
    QSet<const RenderList*> lists;
    for (const ObjExportItem& item : items) {
        const RenderList* list = item.geometryInstance ? item.geometryInstance->GetRenderList() : nullptr;
        if (!list || lists.contains(list))
            continue;
        lists.insert(list);
        for (const std::unique_ptr<MatGroupInstance>& entry : list->RenderQueue())
            entries[entry->m_instance].append(entry.get());
    }

    if (!put(QStringLiteral("mtllib ") + mtlFileName + LineEnd))
        return false;
    int vertexBase = 1;
    int texCoordBase = 1;
    int normalBase = 1;
    for (const ObjExportItem& item : items) {
        const Geometry* geometry = item.geometryInstance ? item.geometryInstance->GetGeometry() : nullptr;
        if (!geometry)
            continue;
        QString obj = ObjExporter::ExportObjVertices(*geometry, item.worldTransform);
        // Faces in the mesh's order of groups: the drawing order moves with every change of
        // material, and the same room should give the same file.
        QList<const MatGroupInstance*> groups = entries.value(item.geometryInstance);
        std::stable_sort(groups.begin(), groups.end(), [](const MatGroupInstance* a, const MatGroupInstance* b) {
            return std::less<const MatGroup*>()(a->m_group, b->m_group);
        });
        for (const MatGroupInstance* entry : groups) {
            if (!entry->m_group)
                continue;
            obj += QStringLiteral("usemtl ") + names.NameOf(entry->m_material) + LineEnd + QStringLiteral("s off")
                + LineEnd + ObjExporter::ExportObjFaces(*geometry, *entry->m_group, vertexBase, texCoordBase, normalBase);
        }
        vertexBase += geometry->GetVertexCount();
        texCoordBase += geometry->GetTexCoordCount();
        normalBase += geometry->GetNormalCount();
        if (!put(obj))
            return false;
        tvp::BusyStep();
    }
    return true;
}

} // namespace

ObjExporter::ObjExporter(const QList<ObjExportItem>& instances)
    : m_instances(instances)
{ }

QString ObjExporter::MaterialName(const Material* material)
{
    if (!material)
        return NoMaterialName;
    const QString name = tvp::ToIdentifier(tvp::CatalogueText(material->GetName()));
    return name.isEmpty() ? QStringLiteral("unnamed") : name;
}

QString ObjExporter::CleanTextureName(const QString& name)
{
    QString clean = name;
    for (QChar& c : clean) {
        // A line break would start a statement of its own in the consuming tool.
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char('_');
    }
    return clean;
}

QString ObjExporter::ToMtl(const Material& material)
{
    return Block(MaterialName(&material), MaterialBody(material));
}

QString ObjExporter::ExportObjVertices(const Geometry& geometry, const Mat34& transform)
{
    QString text;
    for (Vec3 p : geometry.GetVertices()) {
        p *= transform;
        text += Triple("v", p.x, p.y, p.z);
    }
    for (const Vec2& uv : geometry.GetTexCoords())
        text += QStringLiteral("vt ") + Number(uv.x) + QLatin1Char(' ') + Number(uv.y) + LineEnd;
    const Mat3 rotation = transform.GetRotation();
    for (Vec3 n : geometry.GetNormals()) {
        n *= rotation;
        text += Triple("vn", n.x, n.y, n.z);
    }
    return text;
}

QString ObjExporter::ExportObjFaces(
    const Geometry& geometry, const MatGroup& group, int vertexBase, int texCoordBase, int normalBase)
{
    const std::vector<GeometryData::Triangle>& triangles = geometry.GetTriangles();
    const int first = std::max(group.firstTriangle, 0);
    const int end = std::min(first + std::max(group.triangleCount, 0), int(triangles.size()));
    QString text;
    for (int i = first; i < end; ++i) {
        const GeometryData::Triangle& t = triangles[size_t(i)];
        // The mesh reader marks a texture or normal index it refused with -1. Written as it is it
        // would name another mesh's line, or none; OBJ lets a face go without that part.
        const bool withTexCoords = t.texCoord[0] >= 0 && t.texCoord[1] >= 0 && t.texCoord[2] >= 0;
        const bool withNormals = t.normal[0] >= 0 && t.normal[1] >= 0 && t.normal[2] >= 0;
        text += QLatin1Char('f');
        for (int k = 0; k < 3; ++k) {
            text += QLatin1Char(' ') + QString::number(vertexBase + t.vertex[k]);
            if (withTexCoords)
                text += QLatin1Char('/') + QString::number(texCoordBase + t.texCoord[k]);
            if (withNormals) {
                text += withTexCoords ? QStringLiteral("/") : QStringLiteral("//");
                text += QString::number(normalBase + t.normal[k]);
            }
        }
        text += LineEnd;
    }
    for (int i = first; i < end; ++i) {
        const GeometryData::Triangle& t = triangles[size_t(i)];
        for (int k = 0; k < 3; ++k) {
            if (t.edgeFlags & (1 << k)) {
                text
                    += QStringLiteral("l %1/ %2/").arg(vertexBase + t.vertex[k]).arg(vertexBase + t.vertex[(k + 1) % 3])
                    + LineEnd;
            }
        }
    }
    return text;
}

ObjExporter::Texts ObjExporter::Build(const QString& mtlFileName) const
{
    MaterialNames names;
    QString obj;
    WriteObj(m_instances, mtlFileName, names, [&obj](const QString& piece) {
        obj += piece;
        return true;
    });
    return { obj, names.Mtl(), names.Textures() };
}

bool ObjExporter::Export(const QString& fileName, QStringList* written, QString* cause) const
{
    QString folder, baseName, extension;
    tvp::SplitPath(folder, baseName, extension, QDir::fromNativeSeparators(fileName), '/');
    // Beside the OBJ file: the "mtllib" line names it without a folder.
    const QString mtlPath = folder + baseName + QStringLiteral(".mtl");
    if (QFileInfo(mtlPath).absoluteFilePath() == QFileInfo(fileName).absoluteFilePath()) {
        tvp::LogError(tr("ObjExporter::Export: файл \"%1\" совпадает с библиотекой материалов")
                          .arg(QDir::toNativeSeparators(fileName)));
        if (cause)
            *cause = tr("у файла то же имя, что у библиотеки материалов (.mtl); выберите имя с расширением .obj");
        return false;
    }

    // Both are written in full before either replaces its old file, and nothing half written is
    // left behind.
    QSaveFile obj(fileName);
    QSaveFile mtl(mtlPath);
    if (cause)
        cause->clear();
    // Each step's errno is taken at once, before anything else may change it.
    for (QSaveFile* file : { &obj, &mtl }) {
        errno = 0;
        if (!file->open(QIODevice::WriteOnly)) {
            LogFailure(*file, errno, cause);
            return false;
        }
    }
    // The text made first, a module at a time, in the file's encoding; written and flushed to the
    // disk afterwards away from the window's thread, which shows the progress meanwhile.
    MaterialNames names;
    QList<QByteArray> pieces;
    WriteObj(m_instances, baseName + QStringLiteral(".mtl"), names, [&pieces](const QString& piece) {
        pieces.append(piece.toUtf8());
        return true;
    });
    const QByteArray library = names.Mtl().toUtf8();
    const QList<std::pair<QString, QByteArray>> textures = names.Textures();
    // The first failure: its file and errno, taken at once, before anything else may change it.
    QSaveFile* failed = nullptr;
    int error = 0;
    bool objCommitted = false;
    tvp::WhileBusy([&]() {
        const auto write = [&](QSaveFile& file, const QByteArray& bytes) {
            errno = 0;
            if (file.write(bytes) == bytes.size())
                return true;
            failed = &file;
            error = errno;
            return false;
        };
        for (const QByteArray& piece : std::as_const(pieces)) {
            if (!write(obj, piece))
                return;
        }
        if (!write(mtl, library))
            return;
        if (!tvp::Commit(obj, &error)) {
            failed = &obj;
            return;
        }
        objCommitted = true;
        if (!tvp::Commit(mtl, &error))
            failed = &mtl;
    });
    if (written && objCommitted)
        *written << fileName;
    if (failed) {
        LogFailure(*failed, error, cause);
        return false;
    }
    if (written)
        *written << mtlPath;
    // The images beside the library, where its "map_Kd" lines look for them. A name that is no
    // plain file name would lead out of the folder: it is left out.
    bool done = true;
    for (const auto& [name, bytes] : textures) {
        const QString path = folder + name;
        if (name.contains(QLatin1Char('\\')) || QFileInfo(name).fileName() != name || name == QLatin1String(".")
            || name == QLatin1String("..")
            || path == fileName || path == mtlPath) {
            tvp::LogWarning(tr("ObjExporter::Export: текстура \"%1\" не записана: имя не годится для файла").arg(tvp::EscapeHtmlWrapping(name)));
            continue;
        }
        if (bytes.isEmpty()) {
            tvp::LogWarning(tr("ObjExporter::Export: текстура \"%1\" не записана: в каталоге нет ее файла").arg(tvp::EscapeHtmlWrapping(name)));
            continue;
        }
        QString imageCause;
        if (!tvp::SaveFile(path, bytes, &imageCause)) {
            tvp::LogError(tr("ObjExporter::Export: не удалось записать файл \"%1\": %2")
                              .arg(QDir::toNativeSeparators(path), imageCause));
            if (cause && cause->isEmpty())
                *cause = QDir::toNativeSeparators(path) + QStringLiteral(": ") + imageCause;
            done = false;
            continue;
        }
        if (written)
            *written << path;
    }
    return done;
}
