/*
 * Checks the Wavefront export from end to end. Meshes written by TvgWriter become Geometry
 * objects, and GeometryInstance copies of them are registered with a RenderList and given
 * Materials made from catalogue entries. ObjExporter then turns them into OBJ and MTL text or
 * files, and a separate strict reader parses them and compares the result with the geometry. init
 * empties the temporary folder and rebuilds the catalogue before each slot; cleanup destroys
 * items, instances, meshes, materials and the catalogue in that order and restores the C locale.
 * Further cases cover number formatting under a comma locale, face and outline text, material and
 * texture name cleaning, the adapter from placed modules, and failed exports.
 */
#include "geometry.h"
#include "geometry_instance.h"
#include "log_capture.h"
#include "material.h"
#include "material_fixtures.h"
#include "obj_exporter.h"
#include "renderer.h"
#include "tvg_writer.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>
#include <vector>

using MaterialFixtures::AddMaterial;
using MaterialFixtures::Coloured;
using MaterialFixtures::Textured;

namespace {

// A reader of the exported files written from the OBJ and MTL formats, sharing nothing with the
// exporter: it checks line ends, keywords and that every index names an earlier line.
struct ObjCorner
{
    // Indices are 1-based as written in the file; 0 means that part of the corner was empty.
    int v = 0;
    int vt = 0;
    int vn = 0;
    bool operator==(const ObjCorner& o) const { return v == o.v && vt == o.vt && vn == o.vn; }
};

struct ObjFace
{
    QString material;
    QList<ObjCorner> corners;
};

struct ObjFile
{
    // The first problem met. Parsing stops there, so the other fields hold only what came before
    // it.
    QString error;
    QString mtllib;
    QList<Vec3> v;
    QList<Vec2> vt;
    QList<Vec3> vn;
    QList<ObjFace> faces;
    // Vertex index pairs from the "l" statements.
    QList<QPair<int, int>> lines;
    // Each name given to usemtl, in order of first use and without repeats.
    QStringList materialsInUse;
};

struct MtlBlock
{
    QMap<QString, QString> fields;
};

struct MtlFile
{
    QString error;
    // Names in the order their newmtl lines appear, which the block map alone would lose.
    QStringList order;
    QMap<QString, MtlBlock> blocks;
};

// Lines of a file whose every line ends with CR LF; an error for a bare CR or LF.
QStringList CrLfLines(const QByteArray& bytes, QString* error)
{
    // An empty file gives no lines and no error, which is what the MTL of an empty scene must be.
    if (bytes.isEmpty())
        return {};
    if (!bytes.endsWith("\r\n")) {
        *error = QStringLiteral("the last line does not end with CR LF");
        return {};
    }
    // "a\r\nb\r\n" splits into "a", "b" and a trailing empty string, which is dropped.
    QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    lines.removeLast();
    for (const QString& line : std::as_const(lines)) {
        // Any CR or LF left after the split was not part of a CR LF pair.
        if (line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n'))) {
            *error = QStringLiteral("a bare CR or LF in: ") + line;
            return {};
        }
    }
    return lines;
}

bool ToFloats(const QStringList& tokens, int count, float* out)
{
    // Token 0 is the keyword, so "v 1 2 3" needs exactly four tokens. A doubled or trailing blank
    // changes the count, or leaves an empty token that toFloat rejects.
    if (tokens.size() != count + 1)
        return false;
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        out[i] = tokens.at(i + 1).toFloat(&ok);
        if (!ok)
            return false;
    }
    return true;
}

// An index of 1 to count, as written; 0 when the part is empty.
bool ToIndex(const QString& text, int count, int* out, bool optional)
{
    // An empty part is accepted only where the form allows it, as the vt in "1//3".
    if (text.isEmpty()) {
        *out = 0;
        return optional;
    }
    bool ok = false;
    *out = text.toInt(&ok);
    // count is the number of lines of that kind read so far, so an index pointing forward or past
    // the end fails.
    return ok && *out >= 1 && *out <= count;
}

ObjFile ReadObj(const QByteArray& bytes)
{
    ObjFile obj;
    const QStringList lines = CrLfLines(bytes, &obj.error);
    QString material;
    for (const QString& line : lines) {
        const QStringList t = line.split(QLatin1Char(' '));
        const QString& key = t.at(0);
        float f[3];
        // mtllib is accepted only once, with exactly one argument, and only before the first
        // vertex.
        if (key == QLatin1String("mtllib") && t.size() == 2 && obj.mtllib.isEmpty() && obj.v.isEmpty()) {
            obj.mtllib = t.at(1);
        } else if (key == QLatin1String("v") && ToFloats(t, 3, f)) {
            obj.v.append(Vec3(f[0], f[1], f[2]));
        } else if (key == QLatin1String("vt") && ToFloats(t, 2, f)) {
            obj.vt.append(Vec2(f[0], f[1]));
        } else if (key == QLatin1String("vn") && ToFloats(t, 3, f)) {
            obj.vn.append(Vec3(f[0], f[1], f[2]));
        } else if (key == QLatin1String("usemtl") && t.size() == 2) {
            material = t.at(1);
            if (!obj.materialsInUse.contains(material))
                obj.materialsInUse.append(material);
        } else if (key == QLatin1String("s") && t.size() == 2 && t.at(1) == QLatin1String("off")) {
        } else if (key == QLatin1String("f") && t.size() == 4 && !material.isEmpty()) {
            ObjFace face { material, {} };
            int parts = -1;
            for (int k = 1; k < 4; ++k) {
                const QStringList p = t.at(k).split(QLatin1Char('/'));
                ObjCorner c;
                // Every corner of a face has the same form.
                const bool ok = (parts == -1 || parts == int(p.size())) && p.size() <= 3
                    && ToIndex(p.at(0), int(obj.v.size()), &c.v, false)
                    && (p.size() < 2 || ToIndex(p.at(1), int(obj.vt.size()), &c.vt, p.size() == 3))
                    && (p.size() < 3 || ToIndex(p.at(2), int(obj.vn.size()), &c.vn, false));
                if (!ok) {
                    obj.error = QStringLiteral("bad face: ") + line;
                    return obj;
                }
                parts = int(p.size());
                face.corners.append(c);
            }
            obj.faces.append(face);
        } else if (key == QLatin1String("l") && t.size() == 3 && t.at(1).endsWith(QLatin1Char('/'))
            && t.at(2).endsWith(QLatin1Char('/'))) {
            int a = 0, b = 0;
            if (!ToIndex(t.at(1).chopped(1), int(obj.v.size()), &a, false)
                || !ToIndex(t.at(2).chopped(1), int(obj.v.size()), &b, false)) {
                obj.error = QStringLiteral("bad line: ") + line;
                return obj;
            }
            obj.lines.append({ a, b });
        } else {
            obj.error = QStringLiteral("unexpected: ") + line;
            return obj;
        }
    }
    return obj;
}

MtlFile ReadMtl(const QByteArray& bytes)
{
    MtlFile mtl;
    const QStringList lines = CrLfLines(bytes, &mtl.error);
    QString current;
    for (const QString& line : lines) {
        // A blank line closes the current block, so the next non-blank line must open a new one.
        if (line.isEmpty()) {
            current.clear();
            continue;
        }
        const int blank = int(line.indexOf(QLatin1Char(' ')));
        const QString key = line.left(blank);
        // The value is everything after the first blank, so "Kd 0.5 0.6 0.7" keeps all three
        // numbers and a texture name with spaces stays whole.
        const QString value = blank < 0 ? QString() : line.mid(blank + 1);
        // newmtl is accepted only at the start of a block and only for a name not seen before.
        if (key == QLatin1String("newmtl") && current.isEmpty() && !mtl.blocks.contains(value)) {
            current = value;
            mtl.order.append(value);
            mtl.blocks.insert(value, {});
            continue;
        }
        static const QStringList known = { "Ka", "Kd", "Ks", "d", "Ns", "map_Kd" };
        // A field outside any block, an unknown key, or a key repeated within one block fails.
        if (current.isEmpty() || !known.contains(key) || mtl.blocks[current].fields.contains(key)) {
            mtl.error = QStringLiteral("unexpected: ") + line;
            return mtl;
        }
        mtl.blocks[current].fields.insert(key, value);
    }
    return mtl;
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so callers that care check existence
    // separately.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Near(const Vec3& a, const Vec3& b)
{
    // The tolerance is 1e-5 times the largest component of a, but never less than 1e-5. For a =
    // (200,0,0) it is 2e-3.
    const float tolerance = 1e-5f * std::max(1.0f, std::max(std::fabs(a.x), std::max(std::fabs(a.y), std::fabs(a.z))));
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance;
}

// One triangle of the three points in one group, with a texture coordinate and a normal per
// corner; the edge flags as given.
QByteArray Triangle(const Vec3& a, const Vec3& b, const Vec3& c, int edgeFlags = 0)
{
    // The group colour is given explicitly, and no texture is named.
    TvgWriter w;
    w.BeginGroup(QByteArrayLiteral("Tri"), Vec3(0.5f, 0.5f, 0.5f));
    const int v[3] = { w.AddVertex(a), w.AddVertex(b), w.AddVertex(c) };
    const int t[3]
        = { w.AddTexCoord(Vec2(0.0f, 0.0f)), w.AddTexCoord(Vec2(1.0f, 0.0f)), w.AddTexCoord(Vec2(0.0f, 1.0f)) };
    // The three normals are only allocated here; normalsTurnWithoutMoving expects them to face the
    // triangle's side.
    const int n[3] = { w.AddNormal(), w.AddNormal(), w.AddNormal() };
    // By the faces rows, edge flag bits 0, 1 and 2 mark the edges from corner 0 to 1, 1 to 2 and 2
    // to 0.
    w.AddTriangle(v, t, n, 0, edgeFlags);
    // An empty group after it.
    w.BeginGroup(QByteArrayLiteral("Empty"), Vec3(0.5f, 0.5f, 0.5f));
    // Edges are built before ToBytes, so the flagged outline is part of the serialised mesh.
    w.BuildEdges();
    return w.ToBytes();
}

// A placed module as the scene holds it, for the adapter.
struct Placed
{
    // Null stands for a module that has no mesh or is hidden.
    GeometryInstance* m_pGeometryInstance = nullptr;
    Mat34 m_worldTransform;
};

} // namespace

// The Wavefront export: the OBJ and MTL text, read back by an independent reader, and the files.
class TestObjExporter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void emptyScene();
    void twoInstancesReadBack_data();
    void twoInstancesReadBack();
    void normalsTurnWithoutMoving();
    void numberFormat_data();
    void numberFormat();
    void faces_data();
    void faces();
    void materialNames_data();
    void materialNames();
    void materialBlock();
    void textureNameCleaned_data();
    void textureNameCleaned();
    void mtlBlocksOncePerMaterialInStableOrder();
    void adapterReadsPlacedModules();
    void unwritableTarget_data();
    void unwritableTarget();

private:
    Material* MakeMaterial(const QString& name, const MaterialFixtures::Values& values);
    // Meshes live until cleanup, after the instances placed from them.
    Geometry* Mesh(const QByteArray& tvg);
    // Creates the instance with the same transform that the export item records, so both agree on
    // the placement.
    GeometryInstance* Place(Geometry* geometry, const Mat34& transform);
    QString Path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    std::unique_ptr<ValDir> m_root;
    ValDir* m_materials = nullptr;
    // Materials made by MakeMaterial live here until cleanup.
    std::vector<std::unique_ptr<Material>> m_ownMaterials;
    std::vector<std::unique_ptr<Geometry>> m_geometries;
    // The scene's list the instances register with, declared before them so that it outlives them.
    RenderList m_list;
    std::vector<std::unique_ptr<GeometryInstance>> m_instances;
    // Holds raw pointers into m_instances, which is why cleanup clears it first.
    QList<ObjExportItem> m_items;
};

void TestObjExporter::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Soft-check records land in the current folder.
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void TestObjExporter::init()
{
    m_root = std::make_unique<ValDir>(nullptr, QStringLiteral("catalogue"));
    m_materials = m_root->NewDir(QStringLiteral("materials"));
    // Leftovers from earlier slots, such as folders made by unwritableTarget, are removed so that
    // directory listings start empty. errorlog.txt is left in place.
    for (const QString& name : QDir(m_dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries)) {
        if (name != QLatin1String("errorlog.txt"))
            QVERIFY(QFileInfo(Path(name)).isDir() ? QDir(Path(name)).removeRecursively() : QFile::remove(Path(name)));
    }
}

void TestObjExporter::cleanup()
{
    // Items go first because they point at instances; instances go before the meshes they were
    // placed from; materials and the catalogue entries they were made from follow.
    m_items.clear();
    m_instances.clear();
    m_geometries.clear();
    m_ownMaterials.clear();
    m_root.reset();
    // numberFormat sets a Russian default locale, and this stops it reaching the next slot.
    QLocale::setDefault(QLocale::c());
    // Once every instance is destroyed, nothing may be left queued in the render list.
    QVERIFY(m_list.RenderQueue().empty());
}

Material* TestObjExporter::MakeMaterial(const QString& name, const MaterialFixtures::Values& values)
{
    // The entry goes into the catalogue first and the Material is made from it. The test owns the
    // result.
    ValDir* entry = AddMaterial(m_materials, name, values);
    m_ownMaterials.push_back(std::make_unique<Material>(entry));
    return m_ownMaterials.back().get();
}

Geometry* TestObjExporter::Mesh(const QByteArray& tvg)
{
    m_geometries.push_back(std::make_unique<Geometry>(tvg));
    return m_geometries.back().get();
}

GeometryInstance* TestObjExporter::Place(Geometry* geometry, const Mat34& transform)
{
    m_instances.push_back(std::make_unique<GeometryInstance>(&m_list, geometry, transform));
    m_items.append({ m_instances.back().get(), transform });
    return m_instances.back().get();
}

void TestObjExporter::emptyScene()
{
    QVERIFY(ObjExporter(m_items).Export(Path("exp.obj")));
    // The library is named after the OBJ with the .mtl extension, and no further lines follow for
    // an empty scene.
    QCOMPARE(ReadBytes(Path("exp.obj")), QByteArray("mtllib exp.mtl\r\n"));
    // Existence is checked apart from the contents, because ReadBytes also returns empty for a
    // missing file.
    QVERIFY(QFile::exists(Path("exp.mtl")));
    QCOMPARE(ReadBytes(Path("exp.mtl")), QByteArray());
}

void TestObjExporter::twoInstancesReadBack_data()
{
    QTest::addColumn<QByteArray>("mesh");
    QTest::addColumn<QString>("faceForm");
    QTest::newRow("textured cabinet, two groups") << TvgWriter::MakeCabinet() << QStringLiteral("v/vt/vn");
    QTest::newRow("quad without texture coordinates")
        << TvgWriter::MakeQuadWithoutTexCoords() << QStringLiteral("v//vn");
}

void TestObjExporter::twoInstancesReadBack()
{
    QFETCH(QByteArray, mesh);
    QFETCH(QString, faceForm);
    Geometry& geometry = *Mesh(mesh);
    QVERIFY(geometry.IsInitialised());
    // These are the counts of one copy; the export holds two copies.
    const int V = geometry.GetVertexCount(), T = geometry.GetTexCoordCount(), N = geometry.GetNormalCount();
    const int F = geometry.GetTriangleCount();

    Material* oak = MakeMaterial(QStringLiteral("Oak.tvm"), Textured(QStringLiteral("oak.png")));
    // The second copy is turned 0.3 rad about z and then moved, so its vertices differ from the
    // first copy's in every case.
    const Mat34 moved = Mat34::Translation(Vec3(2.0f, -1.0f, 0.5f)) * Mat34::RotationZ(0.3f);
    GeometryInstance* first = Place(&geometry, Mat34());
    Place(&geometry, moved);
    // Only the first group of the first copy gets oak; every other group keeps no material.
    QVERIFY(first->SetMaterial(geometry.GetMatGroups().front().GetName(), oak));

    QVERIFY(ObjExporter(m_items).Export(Path("room.obj")));
    const ObjFile obj = ReadObj(ReadBytes(Path("room.obj")));
    QVERIFY2(obj.error.isEmpty(), qPrintable(obj.error));
    QCOMPARE(obj.mtllib, QStringLiteral("room.mtl"));
    QCOMPARE(obj.v.size(), 2 * V);
    QCOMPARE(obj.vt.size(), 2 * T);
    QCOMPARE(obj.vn.size(), 2 * N);
    QCOMPARE(obj.faces.size(), 2 * F);

    for (int i = 0; i < V; ++i) {
        // The first copy is placed at the identity, so its lines equal the mesh's own vertices.
        // The second copy's vertices start V lines later and are moved.
        Vec3 placed = geometry.GetVertices()[size_t(i)];
        QVERIFY(Near(obj.v.at(i), placed));
        placed *= moved;
        QVERIFY(Near(obj.v.at(V + i), placed));
    }
    // The first instance's faces name its own lines; the second's continue after them.
    for (int f = 0; f < F; ++f) {
        const GeometryData::Triangle& t = geometry.GetTriangles()[size_t(f)];
        for (int k = 0; k < 3; ++k) {
            // The mesh counts from 0 and uses −1 for a missing texture coordinate, while OBJ
            // counts from 1 and uses an empty part. Vertex 4, no texcoord and normal 2 give {5, 0,
            // 3}.
            const ObjCorner expected { 1 + t.vertex[k], t.texCoord[k] >= 0 ? 1 + t.texCoord[k] : 0, 1 + t.normal[k] };
            QCOMPARE(obj.faces.at(f).corners.at(k), expected);
            // The second copy shifts each index by the first copy's counts V, T and N, but an
            // empty vt stays empty.
            const ObjCorner next { expected.v + V, expected.vt ? expected.vt + T : 0, expected.vn + N };
            QCOMPARE(obj.faces.at(F + f).corners.at(k), next);
        }
    }
    const QString form = faceForm == QLatin1String("v/vt/vn") ? QStringLiteral("f 1/") : QStringLiteral("f 1//");
    QVERIFY(ReadBytes(Path("room.obj")).contains(form.toUtf8()));

    // Outline edges of both copies, each inside its own copy.
    QVERIFY(!obj.lines.isEmpty());
    // Both halves hold the same outline. The second is the first shifted by V.
    QCOMPARE(obj.lines.size() % 2, 0);
    for (int i = 0; i < obj.lines.size() / 2; ++i) {
        const auto a = obj.lines.at(i);
        const auto b = obj.lines.at(obj.lines.size() / 2 + i);
        QVERIFY(a.first <= V && a.second <= V);
        QCOMPARE(b, qMakePair(a.first + V, a.second + V));
    }

    // The first group of the first copy wears the material, everything else its own colours.
    QCOMPARE(obj.faces.front().material, QStringLiteral("Oak_tvm"));
    QCOMPARE(obj.faces.back().material, QStringLiteral("no_material"));
    const MtlFile mtl = ReadMtl(ReadBytes(Path("room.mtl")));
    QVERIFY2(mtl.error.isEmpty(), qPrintable(mtl.error));
    // There is one MTL block for each name in use, sorted by name. Sorting by UTF-16 code units
    // puts "Oak_tvm" before "no_material".
    QStringList used = obj.materialsInUse;
    used.sort();
    QCOMPARE(mtl.order, used);
    QCOMPARE(
        mtl.blocks.value(QStringLiteral("Oak_tvm")).fields.value(QStringLiteral("map_Kd")), QStringLiteral("oak.png"));
}

void TestObjExporter::normalsTurnWithoutMoving()
{
    // One triangle in the plane x = 0 facing +x, turned a quarter about z and moved along x.
    Geometry& geometry = *Mesh(Triangle(Vec3(0.0f, 0.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f), Vec3(0.0f, 0.0f, 1.0f)));
    QVERIFY(geometry.IsInitialised());
    // The rightmost factor acts first: the triangle is turned a quarter about z, then moved by 1
    // along x.
    const Mat34 placement = Mat34::Translation(Vec3(1.0f, 0.0f, 0.0f)) * Mat34::RotationZ(float(M_PI / 2));
    Place(&geometry, placement);

    // Build returns both texts in memory without writing files; the library name is given
    // directly.
    const ObjFile obj = ReadObj(ObjExporter(m_items).Build(QStringLiteral("exp.mtl")).obj.toUtf8());
    QVERIFY2(obj.error.isEmpty(), qPrintable(obj.error));
    QCOMPARE(obj.vn.size(), 3);
    // The normal +x turns to +y and ignores the translation.
    for (const Vec3& n : obj.vn)
        QVERIFY(Near(n, Vec3(0.0f, 1.0f, 0.0f)));
    // (0,1,0) turns to (−1,0,0) and moves to (0,0,0); (0,0,1) stays put under the turn and moves
    // to (1,0,1).
    QVERIFY(Near(obj.v.at(1), Vec3(0.0f, 0.0f, 0.0f)));
    QVERIFY(Near(obj.v.at(2), Vec3(1.0f, 0.0f, 1.0f)));
}

void TestObjExporter::numberFormat_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("half") << 0.5f << QStringLiteral("0.5");
    QTest::newRow("whole number without point") << 1.0f << QStringLiteral("1");
    QTest::newRow("negative") << -0.25f << QStringLiteral("-0.25");
    // The rows follow the style of printf's %g with six significant digits. An exponent is used
    // below 1e-4 or from 1e6 upward, so 100000 stays plain and 123456789 becomes 1.23457e+08.
    QTest::newRow("six significant digits") << 3.14159265f << QStringLiteral("3.14159");
    QTest::newRow("small gets an exponent") << 1e-05f << QStringLiteral("1e-05");
    QTest::newRow("large gets an exponent") << 1.23456789e+08f << QStringLiteral("1.23457e+08");
    QTest::newRow("below a million stays plain") << 100000.0f << QStringLiteral("100000");
}

void TestObjExporter::numberFormat()
{
    QFETCH(float, value);
    QFETCH(QString, text);
    // The user's locale writes a decimal comma; the file never does.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    Geometry geometry(Triangle(Vec3(value, 0.0f, 0.0f), Vec3(0.0f, value, 0.0f), Vec3(0.0f, 0.0f, value)));
    QVERIFY(geometry.IsInitialised());
    const QStringList lines = ObjExporter::ExportObjVertices(geometry, Mat34()).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.at(0), QStringLiteral("v ") + text + QStringLiteral(" 0 0"));
    QCOMPARE(lines.at(2), QStringLiteral("v 0 0 ") + text);
    QCOMPARE(lines.at(3), QStringLiteral("vt 0 0"));
}

void TestObjExporter::faces_data()
{
    QTest::addColumn<int>("edgeFlags");
    QTest::addColumn<int>("group");
    QTest::addColumn<QList<int>>("bases");
    QTest::addColumn<QString>("text");
    // The bases are the 1-based numbers of this copy's first v, vt and vn lines, in that order.
    QTest::newRow("no outline") << 0 << 0 << QList<int> { 1, 1, 1 } << QStringLiteral("f 1/1/1 2/2/2 3/3/3\r\n");
    // 5 sets bits 0 and 2, so the outline runs from corner 1 to 2 and from corner 3 to 1 in OBJ
    // numbering.
    QTest::newRow("edge flags 5 give corners 0-1 and 2-0")
        << 5 << 0 << QList<int> { 1, 1, 1 } << QStringLiteral("f 1/1/1 2/2/2 3/3/3\r\nl 1/ 2/\r\nl 3/ 1/\r\n");
    // 7 sets all three bits. With bases 11, 21 and 31, each corner k writes 11+k/21+k/31+k and the
    // outline closes the triangle.
    QTest::newRow("all edges, bases of a later instance")
        << 7 << 0 << QList<int> { 11, 21, 31 }
        << QStringLiteral("f 11/21/31 12/22/32 13/23/33\r\nl 11/ 12/\r\nl 12/ 13/\r\nl 13/ 11/\r\n");
    // Group 1 is the empty group from Triangle, and it writes neither faces nor outline.
    QTest::newRow("group without triangles") << 7 << 1 << QList<int> { 1, 1, 1 } << QString();
}

void TestObjExporter::faces()
{
    QFETCH(int, edgeFlags);
    QFETCH(int, group);
    QFETCH(QList<int>, bases);
    QFETCH(QString, text);
    Geometry geometry(Triangle(Vec3(0.0f, 0.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f), edgeFlags));
    QVERIFY(geometry.IsInitialised());
    QCOMPARE(geometry.GetMatGroupCount(), 2);
    QCOMPARE(ObjExporter::ExportObjFaces(
                 geometry, geometry.GetMatGroups()[size_t(group)], bases.at(0), bases.at(1), bases.at(2)),
        text);
}

void TestObjExporter::materialNames_data()
{
    QTest::addColumn<QString>("entryName");
    QTest::addColumn<QString>("name");
    QTest::newRow("ascii entry") << QStringLiteral("Oak.tvm") << QStringLiteral("Oak_tvm");
    QTest::newRow("blanks, dot and Cyrillic")
        << QStringLiteral("Фасад дуб.v2.tvm") << QStringLiteral("Фасад_дуб_v2_tvm");
}

void TestObjExporter::materialNames()
{
    QFETCH(QString, entryName);
    QFETCH(QString, name);
    // A null material gets the fixed name.
    QCOMPARE(ObjExporter::MaterialName(nullptr), QStringLiteral("no_material"));
    // The catalogue stores names as Windows-1251 bytes.
    Material* material
        = MakeMaterial(QString::fromLatin1(tvp::ToWindows1251(entryName)), Coloured(Vec3(0.5f, 0.5f, 0.5f)));
    QCOMPARE(ObjExporter::MaterialName(material), name);

    Geometry& geometry = *Mesh(TvgWriter::MakeBox(Vec3(0.0f, 0.0f, 0.0f), Vec3(1.0f, 1.0f, 1.0f)));
    GeometryInstance* instance = Place(&geometry, Mat34());
    QVERIFY(instance->SetMaterial(geometry.GetMatGroups().front().GetName(), material));
    const ObjExporter::Texts texts = ObjExporter(m_items).Build(QStringLiteral("exp.mtl"));
    // The name appears in the OBJ as a whole usemtl line.
    QVERIFY(texts.obj.contains(QStringLiteral("\r\nusemtl ") + name + QStringLiteral("\r\n")));
    // The material's block opens the MTL.
    QVERIFY(texts.mtl.startsWith(QStringLiteral("newmtl ") + name + QStringLiteral("\r\n")));
}

void TestObjExporter::materialBlock()
{
    MaterialFixtures::Values values = Textured(QStringLiteral("oak.png"), Vec3(0.5f, 0.6f, 0.7f));
    values.transparency = 0.25f;
    Material* oak = MakeMaterial(QStringLiteral("Oak.tvm"), values);
    // Ka is half of Kd: 0.5, 0.6 and 0.7 give 0.25, 0.3 and 0.35. Ks is a fixed 0.2, d is 1 − 0.25
    // = 0.75, and Ns is 10. map_Kd follows only for a textured material.
    QCOMPARE(ObjExporter::ToMtl(*oak),
        QStringLiteral("newmtl Oak_tvm\r\nKa 0.25 0.3 0.35\r\nKd 0.5 0.6 0.7\r\nKs 0.2 0.2 0.2\r\nd 0.75\r\nNs 10\r\n"
                       "map_Kd oak.png\r\n"));
    Material* plain = MakeMaterial(QStringLiteral("White.tvm"), Coloured(Vec3(1.0f, 1.0f, 1.0f)));
    // Kd of 1 gives Ka of 0.5. There is no map_Kd line because no texture is named.
    QCOMPARE(ObjExporter::ToMtl(*plain),
        QStringLiteral("newmtl White_tvm\r\nKa 0.5 0.5 0.5\r\nKd 1 1 1\r\nKs 0.2 0.2 0.2\r\nd 1\r\nNs 10\r\n"));

    // A group without material gets the fixed white block.
    Geometry& geometry = *Mesh(TvgWriter::MakeBox(Vec3(0.0f, 0.0f, 0.0f), Vec3(1.0f, 1.0f, 1.0f)));
    Place(&geometry, Mat34());
    // The fixed block is white with no specular and Ns 0. In the built library a blank line
    // follows each block, which ToMtl alone does not add.
    QCOMPARE(ObjExporter(m_items).Build(QStringLiteral("exp.mtl")).mtl,
        QStringLiteral("newmtl no_material\r\nKa 1 1 1\r\nKd 1 1 1\r\nKs 0 0 0\r\nd 1\r\nNs 0\r\n\r\n"));
}

void TestObjExporter::textureNameCleaned_data()
{
    QTest::addColumn<QString>("texture");
    QTest::addColumn<QString>("mapKd");
    QTest::newRow("plain name unchanged") << QStringLiteral("oak.png") << QStringLiteral("oak.png");
    QTest::newRow("Cyrillic decoded") << QStringLiteral("дуб светлый.png") << QStringLiteral("дуб светлый.png");
    // CR and LF each become an underscore, so no text can start a new statement in the MTL.
    // Ordinary blanks are kept.
    QTest::newRow("CR LF cannot start a statement")
        << QStringLiteral("a.png\r\nmap_Ka evil.png") << QStringLiteral("a.png__map_Ka evil.png");
    // Tab, DEL and \x01 each become one underscore.
    QTest::newRow("tab, DEL and other C0") << QStringLiteral("a\tb\x7f\x01.png") << QStringLiteral("a_b__.png");
}

void TestObjExporter::textureNameCleaned()
{
    QFETCH(QString, texture);
    QFETCH(QString, mapKd);
    Material* material = MakeMaterial(QStringLiteral("Tex.tvm"), Coloured(Vec3(0.5f, 0.5f, 0.5f)));
    // The name is set on the catalogue entry after the Material was made, and the export still
    // picks it up.
    material->GetValDir()->SetString(QStringLiteral("texture0"), QString::fromLatin1(tvp::ToWindows1251(texture)));
    Geometry& geometry = *Mesh(TvgWriter::MakeBox(Vec3(0.0f, 0.0f, 0.0f), Vec3(1.0f, 1.0f, 1.0f)));
    GeometryInstance* instance = Place(&geometry, Mat34());
    QVERIFY(instance->SetMaterial(geometry.GetMatGroups().front().GetName(), material));

    const MtlFile mtl = ReadMtl(ObjExporter(m_items).Build(QStringLiteral("exp.mtl")).mtl.toUtf8());
    QVERIFY2(mtl.error.isEmpty(), qPrintable(mtl.error));
    QCOMPARE(mtl.order, QStringList { QStringLiteral("Tex_tvm") });
    QCOMPARE(mtl.blocks.value(QStringLiteral("Tex_tvm")).fields.value(QStringLiteral("map_Kd")), mapKd);
}

void TestObjExporter::mtlBlocksOncePerMaterialInStableOrder()
{
    Geometry& cabinet = *Mesh(TvgWriter::MakeCabinet());
    QCOMPARE(cabinet.GetMatGroupCount(), 2);
    const QString body = cabinet.GetMatGroups()[0].GetName();
    const QString front = cabinet.GetMatGroups()[1].GetName();
    // Made in an order unlike the names', so pointer order and first use tell nothing.
    Material* zeta = MakeMaterial(QStringLiteral("Zeta.tvm"), Coloured(Vec3(0.1f, 0.1f, 0.1f)));
    Material* alpha = MakeMaterial(QStringLiteral("Alpha.tvm"), Coloured(Vec3(0.2f, 0.2f, 0.2f)));
    // Two entry names with one identifier must not share a block.
    Material* spaced = MakeMaterial(QStringLiteral("Mid one.tvm"), Coloured(Vec3(0.3f, 0.3f, 0.3f)));
    // "Mid one.tvm" and "Mid_one.tvm" both clean to Mid_one_tvm. As checked below, the underscored
    // entry (Kd 0.4) gets the _2 suffix.
    Material* underscored = MakeMaterial(QStringLiteral("Mid_one.tvm"), Coloured(Vec3(0.4f, 0.4f, 0.4f)));

    GeometryInstance* a = Place(&cabinet, Mat34());
    GeometryInstance* b = Place(&cabinet, Mat34::Translation(Vec3(1.0f, 0.0f, 0.0f)));
    GeometryInstance* c = Place(&cabinet, Mat34::Translation(Vec3(2.0f, 0.0f, 0.0f)));
    QVERIFY(a->SetMaterial(body, zeta));
    QVERIFY(a->SetMaterial(front, zeta));
    QVERIFY(b->SetMaterial(body, alpha));
    QVERIFY(b->SetMaterial(front, spaced));
    // c's second group is left without a material, which adds the no_material block.
    QVERIFY(c->SetMaterial(body, underscored));

    const ObjExporter::Texts texts = ObjExporter(m_items).Build(QStringLiteral("exp.mtl"));
    const MtlFile mtl = ReadMtl(texts.mtl.toUtf8());
    QVERIFY2(mtl.error.isEmpty(), qPrintable(mtl.error));
    QCOMPARE(mtl.order, (QStringList { "Alpha_tvm", "Mid_one_tvm", "Mid_one_tvm_2", "Zeta_tvm", "no_material" }));
    QCOMPARE(mtl.blocks.value(QStringLiteral("Mid_one_tvm")).fields.value(QStringLiteral("Kd")),
        QStringLiteral("0.3 0.3 0.3"));
    QCOMPARE(mtl.blocks.value(QStringLiteral("Mid_one_tvm_2")).fields.value(QStringLiteral("Kd")),
        QStringLiteral("0.4 0.4 0.4"));
    // Faces use the suffixed name as well, so they match their block.
    QVERIFY(texts.obj.contains(QStringLiteral("usemtl Mid_one_tvm_2\r\n")));

    // The same scene listed the other way round gives the same library.
    std::reverse(m_items.begin(), m_items.end());
    const ObjExporter::Texts reversed = ObjExporter(m_items).Build(QStringLiteral("exp.mtl"));
    QCOMPARE(ReadMtl(reversed.mtl.toUtf8()).order, mtl.order);
}

void TestObjExporter::adapterReadsPlacedModules()
{
    Geometry box(TvgWriter::MakeBox(Vec3(0.0f, 0.0f, 0.0f), Vec3(1.0f, 1.0f, 1.0f)));
    const Mat34 placement = Mat34::Translation(Vec3(0.0f, 3.0f, 0.0f));
    // This instance is registered with m_list, so it must be gone before cleanup checks the render
    // queue, which it is once this slot returns.
    auto instance = std::make_unique<GeometryInstance>(&m_list, &box, placement);
    // A module without mesh, or hidden by its slot, has no geometry instance.
    Placed hidden;
    Placed shown { instance.get(), placement };
    const QList<Placed*> scene { &hidden, &shown, nullptr };

    const QList<ObjExportItem> items = ObjExporter::ItemsOf(scene);
    // The null pointer is dropped, but the module without an instance still yields an item, so the
    // instance sits at index 1.
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(1).geometryInstance, instance.get());
    const ObjExporter::Texts viaScene = ObjExporter(scene).Build(QStringLiteral("exp.mtl"));
    const ObjExporter::Texts direct
        = ObjExporter(QList<ObjExportItem> { { instance.get(), placement } }).Build(QStringLiteral("exp.mtl"));
    // An item without an instance adds nothing to the text, so going through the scene matches
    // exporting the instance alone.
    QCOMPARE(viaScene.obj, direct.obj);
    QCOMPARE(ReadObj(viaScene.obj.toUtf8()).v.size(), box.GetVertexCount());
}

void TestObjExporter::unwritableTarget_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("folderInTheWay");
    QTest::newRow("missing folder") << QStringLiteral("nowhere/exp.obj") << QString();
    QTest::newRow("OBJ path is a folder") << QStringLiteral("exp.obj") << QStringLiteral("exp.obj");
    QTest::newRow("MTL path is a folder") << QStringLiteral("exp.obj") << QStringLiteral("exp.mtl");
    // The derived library name equals the target, so writing the library would overwrite the OBJ;
    // the export has to refuse.
    QTest::newRow("OBJ named like its library") << QStringLiteral("exp.mtl") << QString();
}

void TestObjExporter::unwritableTarget()
{
    QFETCH(QString, target);
    QFETCH(QString, folderInTheWay);
    // A folder at the target path makes opening it for writing fail.
    if (!folderInTheWay.isEmpty())
        QVERIFY(QDir(m_dir.path()).mkdir(folderInTheWay));
    // Earlier exports stay whole.
    const QByteArray old("mtllib old.mtl\r\n");
    // Old exports are placed under each name that no folder occupies, to show that a failed export
    // keeps them.
    for (const char* name : { "exp.obj", "exp.mtl" }) {
        const QString path = Path(QLatin1String(name));
        if (QFileInfo::exists(path))
            continue;
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    const QStringList before = QDir(m_dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);

    Geometry& box = *Mesh(TvgWriter::MakeBox(Vec3(0.0f, 0.0f, 0.0f), Vec3(1.0f, 1.0f, 1.0f)));
    Place(&box, Mat34());
    LogCapture log;
    QVERIFY(!ObjExporter(m_items).Export(Path(target)));
    // Exactly one problem is logged for the failure.
    QCOMPARE(log.Problems(), 1);

    // The listing matches, so the export leaves no partial or temporary files behind.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), before);
    for (const char* name : { "exp.obj", "exp.mtl" }) {
        if (QFileInfo(Path(QLatin1String(name))).isFile())
            QCOMPARE(ReadBytes(Path(QLatin1String(name))), old);
    }
}

QTEST_MAIN(TestObjExporter)
#include "test_obj_exporter.moc"
