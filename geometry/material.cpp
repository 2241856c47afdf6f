/*
 * Builds materials from the child entries of a ValDir folder, registers them in g_materials by
 * entry name, and renders swatch previews. LoadAll makes one Material per child. A later child
 * with the same name takes the registry slot, and the earlier object moves to s_replacedMaterials
 * rather than being freed. DeleteAll frees both lists together. The constructor reads the texture
 * names, four colours and the surface values, then derives alpha, transparency and the render
 * pass.
 */
#include "material.h"

#include "log.h"
#include "program_globals.h"
#include "texture.h"
#include "texture_worker.h"
#include "tvp_check.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QStringBuilder>

#include <algorithm>

// Owns its Material pointers until DeleteAll.
QMap<QString, Material*> g_materials;

namespace {

// Materials pushed out of the registry by a later one of the same name. Render-queue entries may
// still point at them, so they live on until DeleteAll.
QList<Material*> s_replacedMaterials;

// Channel 200 with factor 0.5 gives 100; 200 × 1.5 = 300 is clamped to 255; a negative factor
// gives 0.
int Tint(int channel, float factor)
{
    // Truncated, as the original previews were.
    return std::clamp(int(float(channel) * factor), 0, 255);
}

} // namespace

Material::Material(ValDir* entry)
    : ValDirBasedClass(entry, false)
{
    // TVP_CHECK reports a null entry, but construction goes on; the if only skips the reads.
    TVP_CHECK(entry);
    if (entry) {
        m_texture0Name = entry->GetString(QStringLiteral("texture0"), QString());
        m_texture1Name = entry->GetString(QStringLiteral("texture1"), QString());
        // The cache knows textures by their decoded names, as the mesh groups name them.
        if (!m_texture0Name.isEmpty())
            m_texture = TextureWorker::find(tvp::CatalogueText(m_texture0Name));

        const struct
        {
            const char* key;
            Vec4* colour;
        } colours[] = {
            { "emissiveColor", &m_emission },
            { "ambientColor", &m_ambient },
            { "diffuseColor", &m_diffuse },
            { "specularColor", &m_specular },
        };
        // A missing colour is logged, then ReadColor receives null and leaves that colour as it
        // was.
        for (const auto& c : colours) {
            ValDir* colourEntry = entry->FindDir(QLatin1String(c.key));
            if (!colourEntry) {
                tvp::LogWarning(tr("Материал \"%1\": нет цвета \"%2\", оставлен цвет по умолчанию")
                                    .arg(entry->GetName(), QLatin1String(c.key)));
            }
            ReadColor(*c.colour, colourEntry);
        }

        // A transparency of 0.25 gives alpha 0.75.
        m_alpha = 1.0f - entry->GetFloat(QStringLiteral("transparency"), 0.0f);
        m_shininess = entry->GetFloat(QStringLiteral("shininess"), 0.0f);
        m_isMetallic = entry->GetBool(QStringLiteral("isMetallic"), false);
        m_shaderType = entry->GetInt(QStringLiteral("shaderType"), 0);
    }
    // This runs after the if, so it also applies when there was no entry to read.
    m_emission.w = m_ambient.w = m_diffuse.w = m_specular.w = m_alpha;
    m_transparent = IsTransparentFor(m_alpha, m_shaderType);
    // Alpha 0.995 counts as opaque and 0.98 as transparent. An additive sphere map is transparent
    // at any alpha.
    m_renderPass = m_transparent ? PassTransparent : PassOpaque;
}

Material::~Material()
{
    ReleaseGl();
}

void Material::ReadColor(Vec4& colour, ValDir* colourEntry)
{
    TVP_CHECK(colourEntry);
    if (!colourEntry)
        return;
    // Only r, g and b are read, each defaulting to 0; w comes from the constructor.
    colour.x = colourEntry->GetFloat(QStringLiteral("r"), 0.0f);
    colour.y = colourEntry->GetFloat(QStringLiteral("g"), 0.0f);
    colour.z = colourEntry->GetFloat(QStringLiteral("b"), 0.0f);
}

bool Material::IsTransparentFor(float alpha, int shaderType)
{
    return alpha < 0.99f || shaderType == ShaderSphereMapAdditive;
}

QPixmap Material::GetPreviewPixmap() const
{
    QImage image;
    if (m_texture) {
        const QPixmap preview = m_texture->GetPreviewPixmap();
        if (!preview.isNull())
            image = preview.toImage().convertToFormat(QImage::Format_ARGB32);
    }
    if (!image.isNull()) {
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = line[x];
                // Each channel is scaled by the matching diffuse component, and the alpha is
                // forced opaque.
                line[x]
                    = qRgba(Tint(qRed(p), m_diffuse.x), Tint(qGreen(p), m_diffuse.y), Tint(qBlue(p), m_diffuse.z), 255);
            }
        }
    } else {
        // No texture, or one that does not decode (the cache has logged it): the flat colour.
        image = QImage(PreviewSize, PreviewSize, QImage::Format_ARGB32);
        // Clamped because fromRgbF takes components in 0 to 1, while the diffuse values read from
        // the entry are not limited.
        image.fill(QColor::fromRgbF(std::clamp(m_diffuse.x, 0.0f, 1.0f), std::clamp(m_diffuse.y, 0.0f, 1.0f),
            std::clamp(m_diffuse.z, 0.0f, 1.0f)));
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    QPainter painter(&pixmap);
    // Outlines the swatch with the painter's default pen.
    painter.drawRect(0, 0, PreviewSize - 2, PreviewSize - 2);
    painter.end();
    return pixmap;
}

bool Material::LoadAll(ValDir* materialsFolder)
{
    TVP_CHECK(materialsFolder);
    if (!materialsFolder)
        return false;
    tvp::LogBeginGroup(
        tr("Инициализация материалов из папки \"") + tvp::EscapeHtmlNoBreak(materialsFolder->GetName()) + QLatin1Char('"'));
    for (ValDir* child = materialsFolder->GetFirstChildDir(); child; child = child->GetNextSiblingDir()) {
        const QString name = child->GetName();
        tvp::LogDebug(tr("\"") + tvp::EscapeHtmlNoBreak(name) + QLatin1Char('"'));
        auto* material = new Material(child);
        // value() gives null for a new name. An existing material moves to the replaced list,
        // because render-queue entries may still point at it.
        if (Material* previous = g_materials.value(name))
            s_replacedMaterials.append(previous);
        g_materials.insert(name, material);
        // The init progress advances once per child entry.
        StepInitProgress();
    }
    tvp::LogEndGroup();
    return true;
}

Material* Material::Find(const QString& name)
{
    // An unknown name is logged as an error and yields null.
    if (Material* material = g_materials.value(name))
        return material;
    tvp::LogError(tr("Обращение к незагруженному материалу \"") % name % QLatin1Char('"'));
    return nullptr;
}

QStringList Material::GetNames()
{
    return g_materials.keys();
}

void Material::DeleteAll()
{
    // The pointers are gathered before both containers are emptied, then each material is deleted
    // once.
    const QList<Material*> materials = g_materials.values() + s_replacedMaterials;
    g_materials.clear();
    s_replacedMaterials.clear();
    qDeleteAll(materials);
}

QString Material::GetName() const
{
    // Without an entry the name is empty.
    return m_valDir ? m_valDir->GetName() : QString();
}

QString Material::GetDisplayName() const
{
    return m_valDir ? tvp::CatalogueText(m_valDir->GetString(QStringLiteral("name"), QString())) : QString();
}
