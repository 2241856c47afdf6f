/*
 * Checks a scene's render list with no OpenGL context: each geometry instance given a list
 * registers with it when made and leaves it when destroyed, adding one entry per material group of
 * its mesh and the mesh's triangles to the count. The tests then check material overrides set by
 * group name, the ordering rule MatGroupInstance::Compare, the queue order kept as entries come,
 * go and change material, and that two lists never share state. Meshes are written in memory with
 * TvgWriter, materials come from a catalogue tree rebuilt for every test, and cleanup clears the
 * list and fails any test that left something registered.
 */
#include "geometry.h"
#include "geometry_instance.h"
#include "geometry_meta_types.h"
#include "geometry_state.h"
#include "material.h"
#include "material_fixtures.h"
#include "math_test_util.h"
#include "renderer.h"
#include "tvg_writer.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using MaterialFixtures::AddMaterial;
using MaterialFixtures::Coloured;
using MaterialFixtures::SoftCheckCount;

// A scene's render list without OpenGL: registration by geometry instances, the triangle counter,
// material overrides, the order of the render queue, and lists kept apart.
class TestRenderQueue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void triangleCount();
    void registrationFollowsLifetime();
    void instanceWithoutMesh();
    void worldBox_data();
    void worldBox();
    void setMaterial_data();
    void setMaterial();
    void entryOrder_data();
    void entryOrder();
    void sortGroupsEqualState();
    void sortPutsEntriesWithoutMaterialFirst();
    void orderKeptAtEveryChange_data();
    void orderKeptAtEveryChange();
    void orderEqualsFullSort_data();
    void orderEqualsFullSort();
    void makeGlMatrix();
    void clearDeletesEverything();
    void listsAreApart_data();
    void listsAreApart();
    void modeNamesAndDefaultDrawState();

private:
    // Adds a grey material entry to the test catalogue and keeps the Material built from it alive
    // until cleanup; a transparency above 0 gives one of the transparent materials the ordering
    // tests rely on.
    Material* MakeMaterial(const QString& name, float transparency = 0.0f);

    // Made the working directory for the whole test case in initTestCase.
    QTemporaryDir m_dir;
    // The catalogue root, rebuilt in init and dropped in cleanup so that no test sees another's
    // materials.
    std::unique_ptr<ValDir> m_root;
    // The materials folder of the current root, where MakeMaterial adds its entries.
    ValDir* m_materials = nullptr;
    // Materials live until cleanup, so instances may refer to them for the whole test.
    std::vector<std::unique_ptr<Material>> m_ownMaterials;
    // What the tests' instances register with; emptied after each test.
    RenderList m_list;
};

namespace {

// count quads side by side, two triangles each, in one group.
QByteArray Strip(int count)
{
    // Each quad gets four vertices of its own, so Strip(n) has 2n triangles: Strip(500) has 1000
    // and Strip(10) has 20.
    TvgWriter w;
    w.BeginGroup(QByteArrayLiteral("Strip"), Vec3(0.5f, 0.5f, 0.5f));
    const int uv[4] = { 0, 0, 0, 0 };
    w.AddTexCoord(Vec2(0.0f, 0.0f));
    for (int i = 0; i < count; ++i) {
        const float x = float(i);
        const int a = w.AddVertex(Vec3(x, 0.0f, 0.0f));
        const int b = w.AddVertex(Vec3(x + 1.0f, 0.0f, 0.0f));
        const int c = w.AddVertex(Vec3(x + 1.0f, 0.0f, 1.0f));
        const int d = w.AddVertex(Vec3(x, 0.0f, 1.0f));
        w.AddQuad(a, b, c, d, uv, 0);
    }
    w.BuildEdges();
    return w.ToBytes();
}

// One quad per name, each its own group.
QByteArray Groups(const QList<QByteArray>& names)
{
    TvgWriter w;
    const int uv[4] = { 0, 0, 0, 0 };
    w.AddTexCoord(Vec2(0.0f, 0.0f));
    // Quads are placed 2 apart along x, one unit wide, so neighbouring groups never share an edge.
    float x = 0.0f;
    for (const QByteArray& name : names) {
        w.BeginGroup(name, Vec3(0.5f, 0.5f, 0.5f));
        const int a = w.AddVertex(Vec3(x, 0.0f, 0.0f));
        const int b = w.AddVertex(Vec3(x + 1.0f, 0.0f, 0.0f));
        const int c = w.AddVertex(Vec3(x + 1.0f, 0.0f, 1.0f));
        const int d = w.AddVertex(Vec3(x, 0.0f, 1.0f));
        w.AddQuad(a, b, c, d, uv, 0);
        x += 2.0f;
    }
    w.BuildEdges();
    return w.ToBytes();
}

QByteArray UnitBox()
{
    // Used below as a mesh of one group named Box with 12 triangles.
    return TvgWriter::MakeBox(Vec3(-0.5f, -0.5f, -0.5f), Vec3(0.5f, 0.5f, 0.5f));
}

// The queue as (instance, group index, material) triples.
struct Entry
{
    const GeometryInstance* instance;
    int group;
    const Material* material;
    bool operator==(const Entry& o) const
    {
        return instance == o.instance && group == o.group && material == o.material;
    }
};

std::vector<Entry> Queue(const RenderList& list)
{
    std::vector<Entry> entries;
    // Reads the queue in its current order; comparing whole vectors checks the order as well as
    // the content.
    for (const MatGroupInstance* e : list.GetMatGroupInstances()) {
        const auto& groups = e->m_instance->GetGeometry()->GetMatGroups();
        // The group index is the pointer's distance into its geometry's group vector, so entries
        // compare by position in the mesh.
        entries.push_back({ e->m_instance, int(e->m_group - groups.data()), e->m_material });
    }
    return entries;
}

} // namespace

void TestRenderQueue::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Every test in the case runs in the temporary directory, which QTemporaryDir removes when the
    // test object goes.
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void TestRenderQueue::init()
{
    m_root = std::make_unique<ValDir>(nullptr, QStringLiteral("catalogue"));
    m_materials = m_root->NewDir(QStringLiteral("materials"));
}

void TestRenderQueue::cleanup()
{
    // A failed check may leave instances behind; the next test starts from nothing.
    const bool empty = m_list.GeometryInstances().isEmpty() && m_list.RenderQueue().empty()
        && m_list.GetTriangleCount() == 0;
    // Each goes before what it refers to: the list's entries point at materials, and the materials
    // were built from catalogue entries.
    m_list.Clear();
    ResetGeometryState();
    m_ownMaterials.clear();
    m_root.reset();
    // Checked last because a failed QVERIFY returns at once, and the clean-up above must run
    // either way.
    QVERIFY(empty);
}

Material* TestRenderQueue::MakeMaterial(const QString& name, float transparency)
{
    ValDir* entry = AddMaterial(m_materials, name, Coloured(Vec3(0.5f, 0.5f, 0.5f), transparency));
    m_ownMaterials.push_back(std::make_unique<Material>(entry));
    return m_ownMaterials.back().get();
}

void TestRenderQueue::triangleCount()
{
    Geometry strip(Strip(500));
    QCOMPARE(strip.GetTriangleCount(), 1000);
    // Constructing the instance with the list is all it takes to register; its 1000 triangles are
    // counted at once.
    auto first = std::make_unique<GeometryInstance>(&m_list, &strip, Mat34());
    QCOMPARE(m_list.GetTriangleCount(), 1000);
    auto second = std::make_unique<GeometryInstance>(&m_list, &strip, Mat34::Translation(Vec3(0.0f, 2.0f, 0.0f)));
    QCOMPARE(m_list.GetTriangleCount(), 2000);
    // Destroying an instance takes its triangles off the count.
    first.reset();
    QCOMPARE(m_list.GetTriangleCount(), 1000);
    second.reset();
    QCOMPARE(m_list.GetTriangleCount(), 0);
}

void TestRenderQueue::registrationFollowsLifetime()
{
    // Read before and compared at the end, so registering and unregistering must raise no soft
    // check in renderer.cpp.
    const int checks = SoftCheckCount("renderer.cpp");
    // The cabinet has two groups, so instance a adds two entries.
    Geometry cabinet(TvgWriter::MakeCabinet());
    Geometry box(UnitBox());
    auto a = std::make_unique<GeometryInstance>(&m_list, &cabinet, Mat34());
    auto b = std::make_unique<GeometryInstance>(&m_list, &box, Mat34());
    QCOMPARE(a->m_highlight, 0);
    QCOMPARE(a->m_transparency, 0.0f);
    QVERIFY(!a->m_excludedFromShadows);
    QVERIFY(a->IsRegistered());

    QCOMPARE(m_list.GetInstanceCount(), 2);
    QCOMPARE(m_list.GeometryInstances(), (QList<GeometryInstance*> { a.get(), b.get() }));
    // One entry per group, appended in group order, without material and unsorted.
    QCOMPARE(
        Queue(m_list), (std::vector<Entry> { { a.get(), 0, nullptr }, { a.get(), 1, nullptr }, { b.get(), 0, nullptr } }));

    // Removing a leaves b's entry in place.
    a.reset();
    QCOMPARE(m_list.GetInstanceCount(), 1);
    QCOMPARE(Queue(m_list), (std::vector<Entry> { { b.get(), 0, nullptr } }));
    b.reset();
    QCOMPARE(m_list.GetInstanceCount(), 0);
    QVERIFY(m_list.RenderQueue().empty());
    QCOMPARE(SoftCheckCount("renderer.cpp"), checks);
}

void TestRenderQueue::instanceWithoutMesh()
{
    Geometry box(UnitBox());
    GeometryInstance other(&m_list, &box, Mat34());
    // Read after other is made, so the one extra soft check comes from the instance without a
    // mesh.
    const int checks = SoftCheckCount("geometry_instance.cpp");
    {
        // A null geometry raises a soft check and the instance stays out of the list, with an
        // empty world box, and refuses material overrides.
        GeometryInstance none(&m_list, nullptr, Mat34::Translation(Vec3(1.0f, 2.0f, 3.0f)));
        QCOMPARE(SoftCheckCount("geometry_instance.cpp"), checks + 1);
        QVERIFY(!none.IsRegistered());
        QCOMPARE(m_list.GetInstanceCount(), 1);
        QCOMPARE(int(m_list.RenderQueue().size()), 1);
        QCOMPARE(m_list.GetTriangleCount(), 12);
        QCOMPARE(none.GetWorldBox().min, Box::Empty.min);
        QCOMPARE(none.GetWorldBox().max, Box::Empty.max);
        QVERIFY(!none.SetMaterial(QStringLiteral("Box"), MakeMaterial(QStringLiteral("m.tvm"))));
    }
    // Destroying the unregistered instance must leave the list as it was, with other's count and
    // 12 triangles.
    QCOMPARE(m_list.GetInstanceCount(), 1);
    QCOMPARE(m_list.GetTriangleCount(), 12);
    QCOMPARE(SoftCheckCount("renderer.cpp"), 0);
}

void TestRenderQueue::worldBox_data()
{
    QTest::addColumn<Mat34>("transform");
    QTest::addColumn<Box>("expected");
    // Turned 45° about z, the unit box's corners lie sqrt(0.5) ≈ 0.707 from the axis, the new
    // half-width in x and y.
    const float h = std::sqrt(0.5f);
    QTest::newRow("identity") << Mat34() << Box(Vec3(-0.5f, -0.5f, -0.5f), Vec3(0.5f, 0.5f, 0.5f));
    QTest::newRow("moved") << Mat34::Translation(Vec3(1.0f, 2.0f, 3.0f))
                           << Box(Vec3(0.5f, 1.5f, 2.5f), Vec3(1.5f, 2.5f, 3.5f));
    QTest::newRow("turned 45 degrees about z")
        << Mat34::RotationZ(float(M_PI / 4)) << Box(Vec3(-h, -h, -0.5f), Vec3(h, h, 0.5f));
    // The product applies the scale first, making the box 1 × 2 × 4; the quarter turn about x then
    // swaps the y and z extents, giving y in [-2, 2] and z in [-1, 1].
    QTest::newRow("scaled and turned about x")
        << Mat34::RotationX(float(M_PI / 2)) * Mat34::Scale(Vec3(1.0f, 2.0f, 4.0f))
        << Box(Vec3(-0.5f, -2.0f, -1.0f), Vec3(0.5f, 2.0f, 1.0f));
}

void TestRenderQueue::worldBox()
{
    QFETCH(Mat34, transform);
    QFETCH(Box, expected);
    Geometry box(UnitBox());
    GeometryInstance instance(&m_list, &box, transform);
    const Box world = instance.GetWorldBox();
    // Compared within 1e-5 because turns by π/4 and π/2 leave rounding in the corners.
    QVERIFY2(Near(world.min, expected.min, 1e-5f) && Near(world.max, expected.max, 1e-5f),
        qPrintable(FloatsText<6>(&world.min.x)));
}

void TestRenderQueue::setMaterial_data()
{
    QTest::addColumn<QList<QByteArray>>("groups");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("changedGroup");
    // Group names are stored as Windows-1251 bytes, while SetMaterial takes the decoded name.
    const QByteArray body = tvp::ToWindows1251(QStringLiteral("Корпус"));
    const QByteArray door = tvp::ToWindows1251(QStringLiteral("Фасад"));
    QTest::newRow("unknown name changes nothing") << QList<QByteArray> { body, door } << "Полка" << false << -1;
    QTest::newRow("by the decoded catalogue name") << QList<QByteArray> { body, door } << "Фасад" << true << 1;
    // Matching is case-sensitive: the lower-case name finds neither group.
    QTest::newRow("names are exact") << QList<QByteArray> { body, door } << "фасад" << false << -1;
    // Of the two groups named Door only group 0, the first, gets the material.
    QTest::newRow("only the first of two groups of one name")
        << QList<QByteArray> { "Door", "Body", "Door" } << "Door" << true << 0;
}

void TestRenderQueue::setMaterial()
{
    QFETCH(QList<QByteArray>, groups);
    QFETCH(QString, name);
    QFETCH(bool, result);
    QFETCH(int, changedGroup);
    Material* material = MakeMaterial(QStringLiteral("m.tvm"));
    Geometry mesh(Groups(groups));
    // Another copy of the mesh in front, so that the walk must pick this instance's entries.
    GeometryInstance before(&m_list, &mesh, Mat34());
    GeometryInstance instance(&m_list, &mesh, Mat34());
    QCOMPARE(instance.SetMaterial(name, material), result);
    for (const MatGroupInstance* e : m_list.GetMatGroupInstances()) {
        const int group = int(e->m_group - mesh.GetMatGroups().data());
        const bool changed = e->m_instance == &instance && group == changedGroup;
        // Every entry but the one changed group keeps no material, the other instance's included.
        QCOMPARE(e->m_material, changed ? material : nullptr);
    }
    if (result) {
        // A null material gives the group its own material back.
        QVERIFY(instance.SetMaterial(name, nullptr));
        for (const MatGroupInstance* e : m_list.GetMatGroupInstances())
            QCOMPARE(e->m_material, nullptr);
    }
}

void TestRenderQueue::entryOrder_data()
{
    QTest::addColumn<unsigned>("aTexture");
    QTest::addColumn<QString>("aMaterial");
    QTest::addColumn<unsigned>("bTexture");
    QTest::addColumn<QString>("bMaterial");
    // -1, 0 or 1; 2 for "unequal, either way round but fixed".
    QTest::addColumn<int>("expected");
    // Entries without material sort first whatever the texture ids: 9 before 1 here.
    QTest::newRow("without material before with") << 9u << "" << 1u << "opaque" << -1;
    QTest::newRow("with material after without") << 1u << "opaque" << 9u << "" << 1;
    QTest::newRow("without material: by texture id") << 3u << "" << 5u << "" << -1;
    QTest::newRow("without material: same texture is equal") << 5u << "" << 5u << "" << 0;
    // Between materials the render pass decides first: opaque goes before transparent even with
    // the higher texture id.
    QTest::newRow("opaque before transparent") << 9u << "opaque" << 1u << "glass" << -1;
    QTest::newRow("transparent after opaque") << 1u << "glass" << 9u << "other opaque" << 1;
    // One material means one state, so the texture ids do not split it.
    QTest::newRow("same material is equal whatever the texture") << 1u << "opaque" << 9u << "opaque" << 0;
    // Different materials of one pass compare unequal, but no direction is fixed, only that the
    // result is antisymmetric.
    QTest::newRow("two materials of one pass are never equal") << 1u << "opaque" << 1u << "other opaque" << 2;
    QTest::newRow("two transparent materials are never equal") << 1u << "glass" << 1u << "other glass" << 2;
}

void TestRenderQueue::entryOrder()
{
    QFETCH(unsigned, aTexture);
    QFETCH(QString, aMaterial);
    QFETCH(unsigned, bTexture);
    QFETCH(QString, bMaterial);
    QFETCH(int, expected);
    // The empty string is no key, so materials.value gives nullptr for the rows without material.
    const QMap<QString, Material*> materials {
        { "opaque", MakeMaterial(QStringLiteral("opaque.tvm")) },
        { "other opaque", MakeMaterial(QStringLiteral("other.tvm")) },
        { "glass", MakeMaterial(QStringLiteral("glass.tvm"), 0.5f) },
        { "other glass", MakeMaterial(QStringLiteral("smoke.tvm"), 0.3f) },
    };
    // Bare groups and entries with no instance, holding just a texture id and a material, are
    // enough for Compare here.
    MatGroup ga, gb;
    ga.textureId = aTexture;
    gb.textureId = bTexture;
    MatGroupInstance a, b;
    a.m_group = &ga;
    a.m_material = materials.value(aMaterial);
    b.m_group = &gb;
    b.m_material = materials.value(bMaterial);

    const int ab = MatGroupInstance::Compare(a, b);
    const int ba = MatGroupInstance::Compare(b, a);
    // Swapping the arguments must negate the result, as a consistent sort needs.
    QCOMPARE(ab, -ba);
    if (expected == 2) {
        QVERIFY(ab != 0);
        QVERIFY(a != b);
    } else {
        QCOMPARE(ab, expected);
        // operator== and operator< must agree with Compare.
        QCOMPARE(a == b, expected == 0);
        QCOMPARE(a < b, expected < 0);
    }
}

void TestRenderQueue::sortGroupsEqualState()
{
    Material* oak = MakeMaterial(QStringLiteral("oak.tvm"));
    Material* ash = MakeMaterial(QStringLiteral("ash.tvm"));
    Material* glass = MakeMaterial(QStringLiteral("glass.tvm"), 0.5f);
    Material* smoke = MakeMaterial(QStringLiteral("smoke.tvm"), 0.4f);
    Geometry mesh(Groups({ "A", "B", "C" }));
    std::vector<std::unique_ptr<GeometryInstance>> instances;
    // Three choices per instance for groups A, B and C: the nulls fall on B of instances 0 and 1
    // and on C of instance 2, and each material appears in at least two instances.
    Material* const choices[] = { glass, nullptr, oak, smoke, nullptr, ash, glass, oak, nullptr, ash, smoke, oak };
    for (int i = 0; i < 4; ++i) {
        instances.push_back(std::make_unique<GeometryInstance>(&m_list, &mesh, Mat34()));
        QVERIFY(instances.back()->SetMaterial(QStringLiteral("A"), choices[3 * i]));
        QVERIFY(instances.back()->SetMaterial(QStringLiteral("B"), choices[3 * i + 1]));
        QVERIFY(instances.back()->SetMaterial(QStringLiteral("C"), choices[3 * i + 2]));
    }
    // Without an upload every texture id is 0; give the groups their own.
    const unsigned textures[] = { 7, 3, 5 };
    for (int g = 0; g < 3; ++g)
        const_cast<MatGroup&>(mesh.GetMatGroups()[size_t(g)]).textureId = textures[g];
    const int entries = int(m_list.RenderQueue().size());

    m_list.Sort();
    const QList<MatGroupInstance*> queue = m_list.GetMatGroupInstances();
    QCOMPARE(queue.size(), entries);
    // Runs of equal state: each material, and each texture without material, in one run.
    QList<const Material*> materialRuns;
    QList<unsigned> textureRuns;
    for (int i = 0; i < queue.size(); ++i) {
        const MatGroupInstance* e = queue[i];
        // Each entry compares no less than the one before it.
        if (i > 0)
            QVERIFY2(MatGroupInstance::Compare(*queue[i - 1], *e) <= 0, qPrintable(QString::number(i)));
        // A run starts wherever an entry differs from the one before by operator!=.
        const bool newRun = i == 0 || *queue[i - 1] != *e;
        if (!newRun)
            continue;
        if (e->m_material) {
            // A material met again in a later run would mean the sort split its state.
            QVERIFY(!materialRuns.contains(e->m_material));
            materialRuns << e->m_material;
        } else {
            // An entry without material after any material run would break the rule that such
            // entries come first.
            QVERIFY(materialRuns.isEmpty());
            QVERIFY(!textureRuns.contains(e->m_group->textureId));
            textureRuns << e->m_group->textureId;
        }
    }
    QCOMPARE(textureRuns, (QList<unsigned> { 3u, 5u }));
    // oak, ash, glass and smoke each form exactly one run.
    QCOMPARE(materialRuns.size(), 4);
    // Opaque materials, then the transparent ones.
    QCOMPARE(materialRuns[0]->GetRenderPass(), 1);
    QCOMPARE(materialRuns[1]->GetRenderPass(), 1);
    QCOMPARE(materialRuns[2]->GetRenderPass(), 2);
    QCOMPARE(materialRuns[3]->GetRenderPass(), 2);
}

void TestRenderQueue::sortPutsEntriesWithoutMaterialFirst()
{
    Material* a = MakeMaterial(QStringLiteral("a.tvm"));
    Geometry box(UnitBox());
    GeometryInstance withMaterial(&m_list, &box, Mat34());
    GeometryInstance without(&m_list, &box, Mat34());
    QVERIFY(withMaterial.SetMaterial(QStringLiteral("Box"), a));
    // In order at once, without a sort.
    QCOMPARE(Queue(m_list), (std::vector<Entry> { { &without, 0, nullptr }, { &withMaterial, 0, a } }));
    // Sorting a queue already in order keeps it as it is.
    m_list.Sort();
    QCOMPARE(Queue(m_list), (std::vector<Entry> { { &without, 0, nullptr }, { &withMaterial, 0, a } }));
}

void TestRenderQueue::orderKeptAtEveryChange_data()
{
    QTest::addColumn<QStringList>("materials");
    // The materials given to instances one after another, each registered after the last: an
    // instance made again by undo is registered after all the others.
    QTest::newRow("opaque after transparent") << QStringList { "glass", "oak" };
    QTest::newRow("lamp: shade and bulb after the room") << QStringList { "oak", "glass", "ash", "smoke", "oak" };
    QTest::newRow("by name within a pass") << QStringList { "oak", "ash", "glass", "ash" };
    // "-" is no key, so group A is given nullptr; group B then receives glass and loses it again.
    QTest::newRow("a material taken back") << QStringList { "glass", "-", "oak" };
}

void TestRenderQueue::orderKeptAtEveryChange()
{
    QFETCH(QStringList, materials);
    const QMap<QString, Material*> known {
        { "oak", MakeMaterial(QStringLiteral("oak.tvm")) },
        { "ash", MakeMaterial(QStringLiteral("ash.tvm")) },
        { "glass", MakeMaterial(QStringLiteral("glass.tvm"), 0.5f) },
        { "smoke", MakeMaterial(QStringLiteral("smoke.tvm"), 0.4f) },
    };
    Geometry mesh(Groups({ "A", "B" }));
    std::vector<std::unique_ptr<GeometryInstance>> instances;
    // Checks adjacent pairs only, which is enough when Compare orders consistently.
    const auto inOrder = [this] {
        const QList<MatGroupInstance*> queue = m_list.GetMatGroupInstances();
        for (int i = 1; i < queue.size(); ++i) {
            if (MatGroupInstance::Compare(*queue[i - 1], *queue[i]) > 0)
                return false;
        }
        return true;
    };
    for (const QString& name : std::as_const(materials)) {
        // A new instance's entries arrive without material and must already be in place, with no
        // Sort called.
        instances.push_back(std::make_unique<GeometryInstance>(&m_list, &mesh, Mat34()));
        QVERIFY(inOrder());
        QVERIFY(instances.back()->SetMaterial(QStringLiteral("A"), known.value(name)));
        QVERIFY2(inOrder(), qPrintable(name));
        // "-": the group given a material and then its own back.
        if (name == QLatin1String("-")) {
            QVERIFY(instances.back()->SetMaterial(QStringLiteral("B"), known.value("glass")));
            QVERIFY(instances.back()->SetMaterial(QStringLiteral("B"), nullptr));
            QVERIFY(inOrder());
        }
    }
    // Two groups per instance, so the queue holds twice as many entries as instances.
    QCOMPARE(int(m_list.RenderQueue().size()), 2 * int(materials.size()));
}

void TestRenderQueue::orderEqualsFullSort_data()
{
    // Random sequences of registrations, removals and material changes; the queue is read now
    // and then, so that each read puts a batch of changes in order.
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("steps");
    // Out of 100: how often an instance is removed, and a material changed (the rest registers).
    QTest::addColumn<int>("removals");
    QTest::addColumn<int>("changes");
    // 1 in readEvery steps the queue is read and compared (always at the end).
    QTest::addColumn<int>("readEvery");
    QTest::newRow("registrations only, read at the end") << 1u << 300 << 0 << 0 << 1000;
    // readEvery 1 reads at every step, since bounded(1) is always 0.
    QTest::newRow("registrations with materials, read each step") << 2u << 200 << 0 << 50 << 1;
    QTest::newRow("removals and registrations, read now and then") << 3u << 400 << 40 << 0 << 7;
    QTest::newRow("everything, read each step") << 4u << 400 << 25 << 45 << 1;
    QTest::newRow("everything, read in batches") << 5u << 600 << 25 << 45 << 20;
    QTest::newRow("mostly removals after a load") << 6u << 500 << 60 << 20 << 3;
    QTest::newRow("material changes in one long batch") << 7u << 500 << 10 << 80 << 250;
}

// The queue after each sequence equals a plain sorted vector kept as the queue always was: each
// entry inserted after those equal to it, removed in place, and moved to its new place after a
// material change.
void TestRenderQueue::orderEqualsFullSort()
{
    QFETCH(quint32, seed);
    QFETCH(int, steps);
    QFETCH(int, removals);
    QFETCH(int, changes);
    QFETCH(int, readEvery);
    // Two materials of one name, as a damaged catalogue may hold; opaque and transparent.
    ValDir* oakEntry = AddMaterial(m_materials, QStringLiteral("oak.tvm"), Coloured(Vec3(0.5f, 0.4f, 0.3f)));
    m_ownMaterials.push_back(std::make_unique<Material>(oakEntry));
    // Choices include no material, both oaks, two transparent materials, and Ash.tvm, which
    // differs from ash.tvm only in case.
    Material* const choices[] = { nullptr, MakeMaterial(QStringLiteral("oak.tvm")), m_ownMaterials.front().get(),
        MakeMaterial(QStringLiteral("ash.tvm")), MakeMaterial(QStringLiteral("glass.tvm"), 0.5f),
        MakeMaterial(QStringLiteral("smoke.tvm"), 0.4f), MakeMaterial(QStringLiteral("Ash.tvm")) };
    // Meshes whose groups share names and texture ids.
    std::vector<std::unique_ptr<Geometry>> meshes;
    meshes.push_back(std::make_unique<Geometry>(Groups({ "A", "B", "C" })));
    meshes.push_back(std::make_unique<Geometry>(Groups({ "B" })));
    // The repeated C means a change by name touches only the first of the two.
    meshes.push_back(std::make_unique<Geometry>(Groups({ "C", "A", "C" })));
    // Seven groups get ids 0, 1, 2, 3, 0, 1, 2, so groups of different meshes share textures.
    unsigned texture = 0;
    for (const auto& mesh : meshes) {
        for (const MatGroup& group : mesh->GetMatGroups())
            const_cast<MatGroup&>(group).textureId = texture++ % 4;
    }

    // The model keeps each entry's group index beside it, since Entry compares by index.
    struct Reference
    {
        MatGroupInstance entry;
        int group;
    };
    std::vector<Reference> reference;
    const auto insert = [&reference](const Reference& r) {
        // upper_bound with Compare < 0 finds the first entry strictly greater than the new one.
        const auto at = std::upper_bound(reference.begin(), reference.end(), r,
            [](const Reference& a, const Reference& b) { return MatGroupInstance::Compare(a.entry, b.entry) < 0; });
        reference.insert(at, r);
    };
    std::vector<std::unique_ptr<GeometryInstance>> instances;
    const auto compare = [&]() {
        std::vector<Entry> expected;
        for (const Reference& r : reference)
            expected.push_back({ r.entry.m_instance, r.group, r.entry.m_material });
        // Besides the queue, the instance count and the list of instances must match the instances
        // alive.
        return Queue(m_list) == expected && m_list.GetInstanceCount() == int(instances.size())
            && m_list.GeometryInstances().size() == qsizetype(instances.size());
    };

    QRandomGenerator random(seed);
    for (int step = 0; step < steps; ++step) {
        // kind below removals removes, below removals + changes changes a material, and otherwise
        // registers; with no instances the first two fall through to registering.
        const int kind = int(random.bounded(100));
        if (kind < removals && !instances.empty()) {
            // Erasing the unique_ptr below destroys the instance, which unregisters it, while its
            // model entries are removed in place.
            const auto at = instances.begin() + std::ptrdiff_t(random.bounded(quint32(instances.size())));
            const GeometryInstance* gone = at->get();
            reference.erase(std::remove_if(reference.begin(), reference.end(),
                                [gone](const Reference& r) { return r.entry.m_instance == gone; }),
                reference.end());
            instances.erase(at);
        } else if (kind < removals + changes && !instances.empty()) {
            GeometryInstance* instance = instances[random.bounded(quint32(instances.size()))].get();
            const std::vector<MatGroup>& groups = instance->GetGeometry()->GetMatGroups();
            // Picking a group and then its name weights names by how often they occur; the change
            // lands on the first group of that name.
            const QString name = groups[random.bounded(quint32(groups.size()))].GetName();
            Material* material = choices[random.bounded(quint32(std::size(choices)))];
            // The name always exists in the mesh, so SetMaterial must succeed, even when the
            // material is unchanged.
            QVERIFY(instance->SetMaterial(name, material));
            // The first group of the name.
            int group = 0;
            // Finds the group SetMaterial changed, for example index 0 for C in the mesh C, A, C.
            while (groups[size_t(group)].GetName() != name)
                ++group;
            const auto at = std::find_if(reference.begin(), reference.end(),
                [&](const Reference& r) { return r.entry.m_instance == instance && r.group == group; });
            QVERIFY(at != reference.end());
            // The entry leaves its place and is reinserted, so even a change to the same material
            // moves it behind its equals.
            Reference moved = *at;
            reference.erase(at);
            moved.entry.m_material = material;
            insert(moved);
        } else {
            Geometry* mesh = meshes[random.bounded(quint32(meshes.size()))].get();
            instances.push_back(std::make_unique<GeometryInstance>(&m_list, mesh, Mat34()));
            for (int g = 0; g < int(mesh->GetMatGroups().size()); ++g) {
                // New entries have no material and are inserted group by group in mesh order.
                Reference r { MatGroupInstance(), g };
                r.entry.m_group = &mesh->GetMatGroups()[size_t(g)];
                r.entry.m_instance = instances.back().get();
                insert(r);
            }
        }
        // Reads about once in readEvery steps and names the step on failure.
        if (random.bounded(quint32(readEvery)) == 0)
            QVERIFY2(compare(), qPrintable(QStringLiteral("step %1").arg(step)));
    }
    QVERIFY(compare());
    // A sort changes nothing in a queue that is in order.
    m_list.Sort();
    QVERIFY(compare());
    // Destroying the remaining instances must leave the queue empty.
    instances.clear();
    QVERIFY(m_list.RenderQueue().empty());
}

void TestRenderQueue::makeGlMatrix()
{
    // The twelve values, read row by row as a 3 × 4 matrix.
    const Mat34 m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12);
    float gl[16];
    Renderer::MakeGlMatrix(gl, m);
    // OpenGL's column-major layout: each row of m becomes a column, the translation (4, 8, 12)
    // fills elements 12 to 14, and the added fourth row is 0, 0, 0, 1.
    const float expected[16] = { 1, 5, 9, 0, 2, 6, 10, 0, 3, 7, 11, 0, 4, 8, 12, 1 };
    QCOMPARE(FloatsText<16>(gl), FloatsText<16>(expected));
}

void TestRenderQueue::clearDeletesEverything()
{
    Geometry box(UnitBox());
    // Nothing in the test keeps these instances; after Clear the list must hold none of them.
    new GeometryInstance(&m_list, &box, Mat34());
    new GeometryInstance(&m_list, &box, Mat34());
    QCOMPARE(m_list.GetInstanceCount(), 2);
    m_list.Clear();
    QCOMPARE(m_list.GetInstanceCount(), 0);
    QVERIFY(m_list.RenderQueue().empty());
    QCOMPARE(m_list.GetTriangleCount(), 0);
}

void TestRenderQueue::listsAreApart_data()
{
    // What happens in the other list: nothing at all, a sort, a clear.
    QTest::addColumn<int>("otherStep");
    QTest::newRow("registered side by side") << 0;
    QTest::newRow("the other sorted") << 1;
    QTest::newRow("the other cleared") << 2;
}

// Two scenes' lists, as the open project and one loaded beside it have: what one registers,
// sorts or clears never shows in the other, its count included.
void TestRenderQueue::listsAreApart()
{
    QFETCH(int, otherStep);
    Material* material = MakeMaterial(QStringLiteral("a.tvm"));
    Geometry box(UnitBox());
    Geometry strip(Strip(10));
    GeometryInstance withMaterial(&m_list, &box, Mat34());
    GeometryInstance without(&m_list, &box, Mat34());
    QVERIFY(withMaterial.SetMaterial(QStringLiteral("Box"), material));
    // m_list's queue before the other list exists, compared while it changes and after it is gone.
    const std::vector<Entry> before = Queue(m_list);
    {
        RenderList other;
        auto a = std::make_unique<GeometryInstance>(&other, &strip, Mat34());
        auto b = std::make_unique<GeometryInstance>(&other, &box, Mat34());
        QVERIFY(b->SetMaterial(QStringLiteral("Box"), material));
        QCOMPARE(a->GetRenderList(), &other);
        QCOMPARE(other.GetInstanceCount(), 2);
        // The strip of 10 quads gives 20 triangles and the box 12.
        QCOMPARE(other.GetTriangleCount(), 32);
        if (otherStep == 1)
            other.Sort();
        if (otherStep == 2) {
            // The pointers let go first because Clear deletes the instances, which would otherwise
            // be deleted twice when the pointers leave scope.
            a.release();
            b.release();
            other.Clear();
            QCOMPARE(other.GetInstanceCount(), 0);
        }
        QCOMPARE(m_list.GeometryInstances(), (QList<GeometryInstance*> { &withMaterial, &without }));
        QCOMPARE(Queue(m_list), before);
        // Two boxes of 12 triangles each, untouched by the other list.
        QCOMPARE(m_list.GetTriangleCount(), 24);
    }
    // Leaving the scope destroys the other list and any instances still in it, without touching
    // m_list.
    QCOMPARE(Queue(m_list), before);
    QCOMPARE(m_list.GetInstanceCount(), 2);
    // Without a list nothing registers anywhere.
    GeometryInstance none(nullptr, &box, Mat34());
    QVERIFY(!none.IsRegistered());
    QCOMPARE(m_list.GetInstanceCount(), 2);
}

void TestRenderQueue::modeNamesAndDefaultDrawState()
{
    const QStringList names { "Realistic", "Realistic +", "Black & White", "Black & White +", "Wire" };
    // Modes 0 to 4 have names; 5 is past the end and gives an empty string.
    for (int mode = 0; mode < 5; ++mode)
        QCOMPARE(Renderer::GetModeName(mode), names[mode]);
    QVERIFY(Renderer::GetModeName(5).isEmpty());
    const DrawState state;
    QCOMPARE(state.renderMode, int(RenderRealistic));
    QVERIFY(!state.renderOrthographic);
    QCOMPARE(state.renderEye, Vec3(0.0f, 0.0f, 0.0f));
}

QTEST_MAIN(TestRenderQueue)
#include "test_render_queue.moc"
