/*
 * Tests how ModuleInstance numbers the top-level modules of the demo project, builds its
 * assembling tree, marks gifts and merges equal nodes, and checks ValDir_Compare and DumpValDir.
 * initTestCase opens the demo project once. init clears the one shared scene, loads the project's
 * nine instances and adds a tenth chair, so each function starts from ten top-level modules with
 * the floor lamp ninth. Functions that change g_anturageLine save it, clear it only while the tree
 * or numbers are made, and put it back at once. The helpers write trees as short text and read
 * them back with counts, so merge results compare as strings.
 */
#include "demo_project_fixture.h"
#include "log_capture.h"

#include "base.h"
#include "catalogue_state.h"
#include "ddval_file.h"
#include "demo_project.h"
#include "geometry_state.h"
#include "module.h"
#include "module_config.h"
#include "module_instance.h"
#include "report_data.h"
#include "scene_manager.h"
#include "valdir.h"

#include <QHash>
#include <QTest>

#include <functional>
#include <memory>

// Report numbers and the assembling tree of the demo project (a wardrobe, a bookcase whose two
// splitters are equal posts, a wall cabinet, a table, four chairs and a floor lamp of the
// accessory line), and the value-tree comparison and dump they use.
class TestAssemblingTree : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void numbering_data();
    void numbering();
    void topLevelNodes();
    void wardrobeParts();
    void giftsByInstance_data();
    void giftsByInstance();
    void giftsByPlacingOrder_data();
    void giftsByPlacingOrder();
    void bookcasePosts_data();
    void bookcasePosts();
    void merge_data();
    void merge();
    void compare_data();
    void compare();
    void dump();

private:
    // The demo catalogue and project, open from initTestCase until cleanupTestCase.
    fixture::DemoProject m_demo;
    // The one scene every function works in: init clears and reloads it, cleanup clears it, and
    // giftsByPlacingOrder clears it again to place its own pieces.
    SceneManager m_scene;
};

// Lets compare_data put shared trees in its columns; a null pointer is a row value too.
Q_DECLARE_METATYPE(std::shared_ptr<ValDir>)

namespace {

// The chair init adds after the lamp, and the piece that giftsByPlacingOrder places for "chair".
const QString Chair = QStringLiteral("Chairs/Chair.module");
using fixture::Bookcase;
// The module of the bookcase's two splitters, whose nodes bookcasePosts counts and reads.
const QString Post = QStringLiteral("Elements/Dividers/Post.module");
const QString BookcaseCarcass = QStringLiteral("Elements/Bodies/Bookcase/BookcaseBody.module");

using fixture::TopLevel;

// The direct child folders of dir in sibling order, only those named name unless name is empty;
// grandchildren are never visited.
QList<const ValDir*> Children(const ValDir* dir, const QString& name = QString())
{
    QList<const ValDir*> children;
    for (const ValDir* child = dir->GetFirstChildDir(); child; child = child->GetNextSiblingDir()) {
        if (name.isEmpty() || child->GetName() == name)
            children << child;
    }
    return children;
}

// Each folder as "name*count", with 0 where the folder has no count value, so an unmerged node
// shows as "*0".
QStringList Names(const QList<const ValDir*>& dirs)
{
    QStringList names;
    for (const ValDir* dir : dirs)
        names << dir->GetName() + QLatin1Char('*') + QString::number(dir->GetInt(QStringLiteral("count"), 0));
    return names;
}

// The assembling tree of the scene as the assembling list builds it: current configurations first.
std::unique_ptr<ValDir> MakeTree(const SceneManager& scene)
{
    // Numbering comes before the tree is made, since its nodes carry each module's topLevelIndex.
    ModuleInstance::ChangeCurrentConfigsOfAll(scene);
    ModuleInstance::NumberTopLevelInstances(scene);
    // The returned tree goes into a unique_ptr, so the caller owns it and it is freed on every
    // return path, QVERIFY failures included.
    return std::unique_ptr<ValDir>(ModuleInstance::MakeAssemblingTree(scene));
}

// A small tree for compare_data: int n = 1, a text s and a child folder holding 24 bytes; fill
// then adds or changes one thing, so each row differs from the plain tree in a single way.
std::shared_ptr<ValDir> Tree(const QString& name, const std::function<void(ValDir*)>& fill = {})
{
    auto dir = std::make_shared<ValDir>(nullptr, name);
    dir->SetInt(QStringLiteral("n"), 1);
    dir->SetUnicodeString(QStringLiteral("s"), QStringLiteral("текст"));
    dir->NewDir(QStringLiteral("child"))->SetBinary(QStringLiteral("b"), QByteArray(24, 'x'));
    if (fill)
        fill(dir.get());
    return dir;
}

// A tree written as "name[:material][(parts)]", siblings a space apart: "shelf:12(pin pin)".
// The parts are added in the order written.
void AddParts(ValDir* parent, QStringView text)
{
    // Each sibling's word and the text of its parts.
    QList<std::pair<QString, QStringView>> siblings;
    // at walks the whole text; spaces between siblings are skipped.
    qsizetype at = 0;
    while (at < text.size()) {
        if (text.at(at) == QLatin1Char(' ')) {
            ++at;
            continue;
        }
        // A word runs to the next space or opening bracket, so "shelf:12(pin)" gives the word
        // "shelf:12".
        const qsizetype start = at;
        while (at < text.size() && text.at(at) != QLatin1Char(' ') && text.at(at) != QLatin1Char('('))
            ++at;
        const QString word = text.mid(start, at - start).toString();
        QStringView parts;
        if (at < text.size() && text.at(at) == QLatin1Char('(')) {
            // open is the first character inside the brackets; depth counts nesting so only the
            // matching close bracket ends the loop, with at left just past it.
            const qsizetype open = ++at;
            for (int depth = 1; depth > 0; ++at)
                depth += text.at(at) == QLatin1Char('(') ? 1 : text.at(at) == QLatin1Char(')') ? -1 : 0;
            // The parts leave out the closing bracket: for "body(shelf pin)" open is 5, at is 15
            // after the loop, and mid(5, 9) gives "shelf pin".
            parts = text.mid(open, at - open - 1);
        }
        siblings.append({ word, parts });
    }
    // A new node goes first among its siblings: the last is added first.
    for (auto it = siblings.crbegin(); it != siblings.crend(); ++it) {
        // section(':', 0, 0) is the text before the first colon, the whole word where there is
        // none; "door:12" names the node "door".
        auto* part = new ValDir(parent, it->first.section(QLatin1Char(':'), 0, 0));
        // Only a word with a colon gets a material value, the text after the colon; "door" alone
        // has none.
        if (it->first.contains(QLatin1Char(':')))
            part->SetUnicodeString(QStringLiteral("material"), it->first.section(QLatin1Char(':'), 1));
        // Recurses on the bracketed text; an empty view adds nothing, so a word without brackets
        // is a leaf.
        AddParts(part, it->second);
    }
}

// The tree in the same writing, each node with its count: "shelf:12*2(pin*2)".
QString Written(const ValDir* dir)
{
    // Siblings are read in list order, so a tree from AddParts reads back in the order it was
    // written.
    QStringList parts;
    for (const ValDir* part = dir->GetFirstChildDir(); part; part = part->GetNextSiblingDir()) {
        QString text = part->GetName();
        // A material is printed only where the node has one, so plain nodes show no colon.
        if (part->HasValue(QStringLiteral("material")))
            text += QLatin1Char(':') + part->GetUnicodeString(QStringLiteral("material"), QString());
        // The count is always printed, 0 where none is set; merge strips "*0" to compare with its
        // input.
        text += QLatin1Char('*') + QString::number(part->GetInt(QStringLiteral("count"), 0));
        // Brackets only for nodes that have children, so leaves read as single words.
        if (part->GetFirstChildDir())
            text += QLatin1Char('(') + Written(part) + QLatin1Char(')');
        parts << text;
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

void TestAssemblingTree::initTestCase()
{
    // A failed QVERIFY2 returns here, and a failed initTestCase skips every test function, with
    // the fixture's error as the message.
    QVERIFY2(m_demo.Open(), qPrintable(m_demo.Error()));
}

void TestAssemblingTree::cleanupTestCase()
{
    m_demo.Close();
}

void TestAssemblingTree::init()
{
    // Each function starts from the project as saved, whatever the last one placed, deleted or
    // repainted.
    m_scene.Clear();
    // The project tree belongs to this function and goes when init returns, after the instances
    // are loaded from its Instances folder.
    const std::unique_ptr<ValDir> project = m_demo.LoadProject();
    QVERIFY(project);
    ModuleInstance::LoadProjectInstances(m_scene, project->FindDir(QStringLiteral("Instances")));
    // Nine top-level modules with the floor lamp last; numbering and the gift rows rely on that
    // order.
    QCOMPARE(m_scene.TopLevelInstances().size(), 9);
    QCOMPARE(m_scene.TopLevelInstances().at(8)->m_pModule->GetPath(), QStringLiteral("Decor/FloorLamp.module"));
    // One more chair after the lamp.
    const std::shared_ptr<Module> chair = Module::GetModule(Chair);
    // The tenth top-level instance, in its basic configuration at the identity; nothing here keeps
    // the pointer, it is reached through the scene.
    new ModuleInstance(m_scene, chair, chair->GetBasicConfig()->GetValDir(), Mat34::Identity);
}

void TestAssemblingTree::cleanup()
{
    m_scene.Clear();
}

void TestAssemblingTree::numbering_data()
{
    QTest::addColumn<bool>("entourageLine");
    QTest::addColumn<QList<int>>("numbers");

    // One expected number per top-level instance in scene order; the ninth is the floor lamp.
    QTest::newRow("the accessory lamp gets 0 and uses up no number")
        << true << QList<int> { 1, 2, 3, 4, 5, 6, 7, 8, 0, 9 };
    QTest::newRow("a catalogue without an accessory line numbers every module")
        << false << QList<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 };
}

void TestAssemblingTree::numbering()
{
    QFETCH(bool, entourageLine);
    QFETCH(QList<int>, numbers);

    // The catalogue's accessory line is saved and put back right after numbering, so other rows
    // and functions see it unchanged.
    const QString line = g_anturageLine;
    if (!entourageLine)
        g_anturageLine.clear();
    ModuleInstance::NumberTopLevelInstances(m_scene);
    g_anturageLine = line;
    QList<int> got;
    // The numbers are read back from the instances, in the scene's own order.
    for (const ModuleInstance* instance : m_scene.TopLevelInstances())
        got << instance->m_reportNumber;
    QCOMPARE(got, numbers);
}

void TestAssemblingTree::topLevelNodes()
{
    const std::unique_ptr<ValDir> root = MakeTree(m_scene);
    // The tree's top node is a parentless folder named "root".
    QCOMPARE(root->GetName(), QStringLiteral("root"));
    QVERIFY(!root->GetParentDir());
    // Every module but the accessory lamp, in the scene's order, so that the numbers run up from
    // [1]; equal chairs stay apart, each with its own uuid.
    QCOMPARE(Names(Children(root.get())),
        QStringList({ "Cabinets/Wardrobe.module*1", "Shelving/Bookcase.module*1", "Shelving/WallCabinet.module*1",
            "Tables/Dining/Table.module*1", "Chairs/Chair.module*1", "Chairs/Chair.module*1",
            "Chairs/Chair.module*1", "Chairs/Chair.module*1", "Chairs/Chair.module*1" }));
    // A missing topLevelIndex reads as -1, so a node without one fails the comparison.
    QList<int> numbers;
    for (const ValDir* node : Children(root.get()))
        numbers << node->GetInt(QStringLiteral("topLevelIndex"), -1);
    // Nine numbers for ten instances: the lamp's 0 makes no node, so the last chair's 9 follows
    // the eighth node's 8.
    QCOMPARE(numbers, QList<int>({ 1, 2, 3, 4, 5, 6, 7, 8, 9 }));

    // A top-level basic item: the chair placed last, numbered 9 after the lamp's 0.
    const ValDir* chair = Children(root.get()).last();
    QCOMPARE(chair->GetUnicodeString(QStringLiteral("name"), QString()), QStringLiteral("Стул"));
    // The node's uuid is the one of the last top-level instance, the chair added in init, so equal
    // chairs are told apart by it.
    QCOMPARE(chair->GetUnicodeString(QStringLiteral("uuid"), QString()),
        m_scene.TopLevelInstances().last()->m_uuid.toString());
    QCOMPARE(chair->GetInt(QStringLiteral("topLevelIndex"), -1), 9);
    QCOMPARE(chair->GetUnicodeString(QStringLiteral("cipher"), QString()), QStringLiteral("C-10"));
    QCOMPARE(chair->GetUnicodeString(QStringLiteral("material"), QString()), QStringLiteral("12"));
    // A basic item is a single node: no parts hang under it.
    QCOMPARE(chair->GetChildCount(), 0);
    // A top-level module that is no basic item has no cipher or material.
    const ValDir* wardrobe = root->FindDir(QStringLiteral("Cabinets/Wardrobe.module"));
    QCOMPARE(wardrobe->GetInt(QStringLiteral("topLevelIndex"), -1), 1);
    QVERIFY(!wardrobe->HasValue(QStringLiteral("cipher")));
    QVERIFY(!wardrobe->HasValue(QStringLiteral("material")));
}

void TestAssemblingTree::wardrobeParts()
{
    const std::unique_ptr<ValDir> root = MakeTree(m_scene);
    const ValDir* wardrobe = root->FindDir(QStringLiteral("Cabinets/Wardrobe.module"));
    QVERIFY(wardrobe);
    // The drawer is no basic item: its priced front and box hang under the wardrobe, beside the
    // wardrobe's carcass. Parts have neither uuid nor number.
    QStringList parts = Names(Children(wardrobe));
    // Sorted: the check is which parts hang under the wardrobe, not their order.
    parts.sort();
    QCOMPARE(parts,
        QStringList({ "Elements/Bodies/Drawer/DrawerBody.module*1", "Elements/Bodies/Wardrobe/WardrobeBody.module*1",
            "Elements/Doors/Door.module*1", "Elements/Doors/DoorR.module*1", "Elements/Fronts/Front.module*1",
            "Elements/Plinths/Plinth.module*1", "Elements/Shelves/More/Shelf2.module*1",
            "Elements/Shelves/Shelf.module*1" }));
    // A part keeps the cipher of its module but gets no uuid and no report number.
    const ValDir* front = wardrobe->FindDir(QStringLiteral("Elements/Fronts/Front.module"));
    QCOMPARE(front->GetUnicodeString(QStringLiteral("cipher"), QString()), QStringLiteral("F-01"));
    QVERIFY(!front->HasValue(QStringLiteral("uuid")));
    QVERIFY(!front->HasValue(QStringLiteral("topLevelIndex")));
}

// The item that comes free is the very one the report gives free, not any item of its code and
// colour: a lamp bought on its own beside the floor lamp, whose own lamp is its gift, is paid.
void TestAssemblingTree::giftsByInstance_data()
{
    QTest::addColumn<bool>("entourageLine");
    QTest::addColumn<int>("looseLamps");
    QTest::addColumn<QStringList>("lamps");

    // The floor lamp is of the accessory line, which the list leaves out with its gift.
    QTest::newRow("one lamp bought beside the accessory floor lamp") << true << 1 << QStringList { "root paid" };
    QTest::newRow("two lamps bought beside it") << true << 2 << QStringList { "root paid", "root paid" };
    // With the line cleared the floor lamp is listed, and the lamp under it is the one marked
    // free.
    QTest::newRow("the floor lamp listed: its own lamp is the gift")
        << false << 1 << QStringList { "Decor/FloorLamp.module free", "root paid" };
    QTest::newRow("the floor lamp alone") << false << 0 << QStringList { "Decor/FloorLamp.module free" };
}

void TestAssemblingTree::giftsByInstance()
{
    QFETCH(bool, entourageLine);
    QFETCH(int, looseLamps);
    QFETCH(QStringList, lamps);

    // The lamp module whose nodes carry cipher L-02, the value the walk and the report rows pick
    // out.
    const std::shared_ptr<Module> bulb = Module::GetModule(QStringLiteral("Elements/Bulbs/Bulb.module"));
    QVERIFY(bulb && bulb->GetBasicConfig());
    for (int i = 0; i < looseLamps; ++i)
        new ModuleInstance(m_scene, bulb, bulb->GetBasicConfig()->GetValDir(), Mat34::Translation(Vec3(1.0f + i, 1, 0)));
    const QString line = g_anturageLine;
    if (!entourageLine)
        g_anturageLine.clear();
    const std::unique_ptr<ValDir> root = MakeTree(m_scene);
    g_anturageLine = line;

    QStringList got;
    int marked = 0;
    // Visits every node below root depth-first; each lamp is recorded with its parent's name and
    // gift mark, and marked counts gift marks on any node.
    const std::function<void(const ValDir*)> walk = [&](const ValDir* dir) {
        for (const ValDir* node = dir->GetFirstChildDir(); node; node = node->GetNextSiblingDir()) {
            const bool gift = node->GetBool(QStringLiteral("gift"), false);
            marked += gift ? 1 : 0;
            if (node->GetUnicodeString(QStringLiteral("cipher"), QString()) == QLatin1String("L-02"))
                got << dir->GetName() + (gift ? QStringLiteral(" free") : QStringLiteral(" paid"));
            walk(node);
        }
    };
    walk(root.get());
    // Sorted so that the order of nodes in the tree does not matter.
    got.sort();
    QCOMPARE(got, lamps);
    // The report agrees: one lamp free with the floor lamp, the lamps bought on their own priced.
    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(m_scene);
    int gifts = 0;
    for (const ReportEntry& row : report->m_gifts)
        gifts += row.m_quantity;
    // One free lamp in every row: even where the tree leaves out the accessory floor lamp and
    // marks nothing, the report still gives its lamp free.
    QCOMPARE(gifts, 1);
    // No gift mark where the accessory floor lamp and its lamp are left out of the tree; one where
    // it is listed.
    QCOMPARE(marked, entourageLine ? 0 : 1);
    int paidLamps = 0;
    for (const ReportEntry& row : report->m_items)
        paidLamps += row.m_cipher == QLatin1String("L-02") ? row.m_quantity : 0;
    QCOMPARE(paidLamps, looseLamps);
}

// The lamp that comes free is the one mounted in the floor lamp whose configuration names it,
// in whatever order the pieces were placed; a lamp bought on its own is paid beside it, and
// comes free only where a set's lamp is left over.
void TestAssemblingTree::giftsByPlacingOrder_data()
{
    QTest::addColumn<QStringList>("placed");
    QTest::addColumn<QStringList>("lamps");

    // Each lamp is labelled by where it hangs and whether it comes free; the rows compare sorted
    // labels.
    const QString inSet = QStringLiteral("in the floor lamp free");
    const QString bought = QStringLiteral("on its own paid");
    QTest::newRow("lamp placed first") << QStringList { "lamp", "floor lamp", "chair" } << QStringList { inSet, bought };
    QTest::newRow("lamp placed in the middle") << QStringList { "chair", "lamp", "floor lamp", "chair" }
                                               << QStringList { inSet, bought };
    QTest::newRow("lamp placed last") << QStringList { "chair", "floor lamp", "chair", "lamp" } << QStringList { inSet, bought };
    // One floor lamp's own lamp is its gift; both lamps placed on their own are paid.
    QTest::newRow("two lamps around the floor lamp")
        << QStringList { "lamp", "floor lamp", "lamp" } << QStringList { inSet, bought, bought };
    // Each floor lamp gives its own lamp free, so the loose lamp between them is paid.
    QTest::newRow("a lamp between two floor lamps")
        << QStringList { "floor lamp", "lamp", "floor lamp" } << QStringList { inSet, inSet, bought };
    QTest::newRow("lamp first, no floor lamp") << QStringList { "lamp", "chair" } << QStringList { bought };
    QTest::newRow("lamp last, no floor lamp") << QStringList { "chair", "lamp" } << QStringList { bought };
    // A floor lamp whose lamp was taken out leaves it over: lamps on their own take the left
    // lamps in the order of the floor lamps, each once.
    const QString left = QStringLiteral("on its own free");
    QTest::newRow("a floor lamp's lamp left over") << QStringList { "lamp", "empty floor lamp" } << QStringList { left };
    // Traced: the full floor lamp gives its own lamp free, the two empty ones leave two gifts
    // over, and of three loose lamps two take those and the third is paid.
    QTest::newRow("two left over, three lamps")
        << QStringList { "lamp", "empty floor lamp", "floor lamp", "lamp", "empty floor lamp", "lamp" }
        << QStringList { left, left, bought, inSet };
}

void TestAssemblingTree::giftsByPlacingOrder()
{
    QFETCH(QStringList, placed);
    QFETCH(QStringList, lamps);

    // Removes what init loaded, so the scene holds only the listed pieces.
    m_scene.Clear();
    // Both floor lamp names place the same module; the empty one has its lamp deleted after
    // placing.
    const QHash<QString, QString> paths {
        { QStringLiteral("lamp"), QStringLiteral("Elements/Bulbs/Bulb.module") },
        { QStringLiteral("floor lamp"), QStringLiteral("Decor/FloorLamp.module") },
        { QStringLiteral("empty floor lamp"), QStringLiteral("Decor/FloorLamp.module") },
        { QStringLiteral("chair"), Chair },
    };
    // Each piece at its own x: 0.5, 1.5, 2.5 and on, in the order listed.
    float x = 0.5f;
    for (const QString& piece : std::as_const(placed)) {
        const std::shared_ptr<Module> module = Module::GetModule(paths.value(piece));
        QVERIFY(module && module->GetBasicConfig());
        auto* instance
            = new ModuleInstance(m_scene, module, module->GetBasicConfig()->GetValDir(), Mat34::Translation(Vec3(x, 1, 0)));
        if (piece == QLatin1String("empty floor lamp")) {
            // The floor lamp's basic configuration must mount a child in slot "bulb" for the row
            // to test a missing lamp.
            QVERIFY(instance->m_children.value(QStringLiteral("bulb")));
            delete instance->m_children.value(QStringLiteral("bulb"));
        }
        x += 1.0f;
    }
    QCOMPARE(m_scene.TopLevelInstances().size(), placed.size());
    // The floor lamp listed: a catalogue without an accessory line.
    const QString line = g_anturageLine;
    g_anturageLine.clear();
    const std::unique_ptr<ValDir> root = MakeTree(m_scene);
    g_anturageLine = line;

    QStringList got;
    const std::function<void(const ValDir*)> walk = [&](const ValDir* dir) {
        for (const ValDir* node = dir->GetFirstChildDir(); node; node = node->GetNextSiblingDir()) {
            if (node->GetUnicodeString(QStringLiteral("cipher"), QString()) == QLatin1String("L-02")) {
                // A lamp straight under root was placed on its own; any other parent counts as the
                // floor lamp, the only piece here that mounts one.
                const QString where = dir == root.get() ? QStringLiteral("on its own") : QStringLiteral("in the floor lamp");
                const bool gift = node->GetBool(QStringLiteral("gift"), false);
                // Equal lamps of one place merge: each counts.
                for (int i = 0; i < node->GetInt(QStringLiteral("count"), 1); ++i)
                    got << where + (gift ? QStringLiteral(" free") : QStringLiteral(" paid"));
            }
            walk(node);
        }
    };
    walk(root.get());
    got.sort();
    // Both lists are sorted, since the check is which labels appear, not their order in the tree.
    lamps.sort();
    QCOMPARE(got, lamps);
    // The report counts as many free and paid lamps as the list marks.
    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(m_scene);
    int gifts = 0;
    for (const ReportEntry& row : report->m_gifts)
        gifts += row.m_cipher == QLatin1String("L-02") ? row.m_quantity : 0;
    int paid = 0;
    for (const ReportEntry& row : report->m_items)
        paid += row.m_cipher == QLatin1String("L-02") ? row.m_quantity : 0;
    // The report's free lamps equal the free labels: for "two left over, three lamps", three of
    // four.
    QCOMPARE(gifts, int(lamps.filter(QStringLiteral(" free")).size()));
    // The rest are paid: in the same row, one.
    QCOMPARE(paid, int(lamps.size() - gifts));
}

void TestAssemblingTree::bookcasePosts_data()
{
    // Empty keeps split_2 as loaded; otherwise every material group of split_2 is set to that
    // material.
    QTest::addColumn<QString>("secondPost");
    QTest::addColumn<QStringList>("nodes");
    QTest::addColumn<QStringList>("materials");
    QTest::addColumn<bool>("warned");

    // The saved posts are equal and merge into a single node counted twice.
    QTest::newRow("two equal posts are one node counted twice")
        << QString() << QStringList { Post + QStringLiteral("*2") } << QStringList { "12" } << false;
    // Changed material makes two single nodes, one with each material value.
    QTest::newRow("posts of two materials stay two nodes")
        << "Walnut" << QStringList { Post + QStringLiteral("*1"), Post + QStringLiteral("*1") }
        << QStringList { "12", "14" } << false;
    // Nothing for the assembling list to say about it but its name.
    QTest::newRow("a post that matches no configuration has only its name")
        << "Glass" << QStringList { Post + QStringLiteral("*1"), Post + QStringLiteral("*1") }
        << QStringList { "", "12" } << true;
}

void TestAssemblingTree::bookcasePosts()
{
    QFETCH(QString, secondPost);
    QFETCH(QStringList, nodes);
    QFETCH(QStringList, materials);
    QFETCH(bool, warned);

    ModuleInstance* bookcase = TopLevel(m_scene, Bookcase);
    QVERIFY(bookcase);
    // split_2 is the post that gets changed; the other keeps its loaded materials.
    ModuleInstance* post = bookcase->m_children.value(QStringLiteral("split_2"));
    QVERIFY(post);
    if (!secondPost.isEmpty()) {
        // Only the values change: each group the post has keeps its name.
        for (QString& material : post->m_matGroups)
            material = secondPost;
    }
    // Made before the tree, so the warning logged while the tree is built is caught.
    LogCapture log;
    const std::unique_ptr<ValDir> root = MakeTree(m_scene);
    const ValDir* node = root->FindDir(Bookcase);
    QVERIFY(node);
    // Beside the posts, the bookcase's carcass, once.
    QCOMPARE(Names(Children(node, BookcaseCarcass)), QStringList { BookcaseCarcass + QStringLiteral("*1") });
    QCOMPARE(Names(Children(node, Post)), nodes);
    QStringList got;
    for (const ValDir* part : Children(node, Post))
        got << part->GetUnicodeString(QStringLiteral("material"), QString());
    got.sort();
    QCOMPARE(got, materials);
    QCOMPARE(log.Has(QStringLiteral("ModuleInstance::MakeAssemblingNode: m_currentConfigNameForBasicItem is empty")),
        warned);
    // Every post node keeps its name, the unmatched one too.
    for (const ValDir* part : Children(node, Post))
        QCOMPARE(part->GetUnicodeString(QStringLiteral("name"), QString()), QStringLiteral("Стойка"));
}

void TestAssemblingTree::merge_data()
{
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("merged");

    // The merged node keeps the first one's place, so shelf, written between the doors, ends up
    // after them.
    QTest::newRow("equal parts are the first one counted")
        << "door:12 shelf door:12 door:12" << "door:12*3 shelf*1";
    QTest::newRow("another colour stays apart") << "door:12 door:14 door:12" << "door:12*2 door:14*1";
    // Assemblies merge first, then their parts merge within the one node left.
    QTest::newRow("equal assemblies merge, then their parts")
        << "body(shelf shelf pin) body(shelf shelf pin)" << "body*2(shelf*2 pin*1)";
    // Parts are matched whatever their order; the merged node keeps the first assembly's part
    // order.
    QTest::newRow("the same parts mounted in another order")
        << "body(shelf pin:12 door) body(door shelf pin:12)" << "body*2(shelf*1 pin:12*1 door*1)";
    // Merged, the later one's extra part would be missing from the list.
    QTest::newRow("an assembly with a part more stays apart, whichever comes first")
        << "body(shelf) body(shelf door) body(shelf door) body(shelf)"
        << "body*2(shelf*1) body*2(shelf*1 door*1)";
    // Parts are compared as a whole list with their repeats: two door:12 do not match one door:12
    // and one door:14.
    QTest::newRow("a part twice is not a part and another of its name")
        << "body(door:12 door:12) body(door:12 door:14)" << "body*1(door:12*2) body*1(door:12*1 door:14*1)";
    // Nodes differing only in a grandchild stay apart; the first and third bodies merge.
    QTest::newRow("parts deep down tell assemblies apart")
        << "body(drawer(front:12)) body(drawer(front:14)) body(drawer(front:12))"
        << "body*2(drawer*1(front:12*1)) body*1(drawer*1(front:14*1))";
}

void TestAssemblingTree::merge()
{
    QFETCH(QString, tree);
    QFETCH(QString, merged);

    ValDir root(nullptr, QStringLiteral("root"));
    AddParts(&root, tree);
    // The tree as written, before the merge.
    QCOMPARE(Written(&root).remove(QStringLiteral("*0")), tree);
    // Merges in place, setting counts on the nodes kept.
    ModuleInstance::MergeIdenticalNodes(&root);
    QCOMPARE(Written(&root), merged);
    // Root itself gets no count; only the nodes under it are counted.
    QVERIFY(!root.HasValue(QStringLiteral("count")));
}

void TestAssemblingTree::compare_data()
{
    QTest::addColumn<std::shared_ptr<ValDir>>("a");
    QTest::addColumn<std::shared_ptr<ValDir>>("b");
    QTest::addColumn<bool>("equal");

    QTest::newRow("equal trees") << Tree(QStringLiteral("x")) << Tree(QStringLiteral("x")) << true;
    QTest::newRow("other names") << Tree(QStringLiteral("x")) << Tree(QStringLiteral("y")) << false;
    QTest::newRow("another value name") << Tree(QStringLiteral("x")) << Tree(QStringLiteral("x"), [](ValDir* d) {
        d->SetInt(QStringLiteral("m"), 1);
    }) << false;
    QTest::newRow("another value") << Tree(QStringLiteral("x"))
                                   << Tree(QStringLiteral("x"), [](ValDir* d) { d->SetInt(QStringLiteral("n"), 2); })
                                   << false;
    QTest::newRow("the same number as another type")
        << Tree(QStringLiteral("x"))
        << Tree(QStringLiteral("x"), [](ValDir* d) { d->SetFloat(QStringLiteral("n"), 1.0f); }) << false;
    QTest::newRow("binary values of 24 and 12 bytes") << Tree(
        QStringLiteral("x")) << Tree(QStringLiteral("x"), [](ValDir* d) {
        d->FindDir(QStringLiteral("child"))->SetBinary(QStringLiteral("b"), QByteArray(12, 'x'));
    }) << false;
    // ValDir_Compare looks only for a's children in b, which is why SameTree in the scene fixture
    // calls it both ways.
    QTest::newRow("a child only b has is not looked at")
        << Tree(QStringLiteral("x")) << Tree(QStringLiteral("x"), [](ValDir* d) { d->NewDir(QStringLiteral("extra")); })
        << true;
    QTest::newRow("a child only a has") << Tree(QStringLiteral("x"), [](ValDir* d) {
        d->NewDir(QStringLiteral("extra"));
    }) << Tree(QStringLiteral("x")) << false;
    // Many children, found by name whatever their order; of two of one name, the first in the list.
    const auto many = [](bool reversed, int changed) {
        // Forty children c0 to c39, each with v equal to its index and the changed one -1;
        // reversed makes them in the other order.
        return [reversed, changed](ValDir* d) {
            for (int k = 0; k < 40; ++k) {
                const int i = reversed ? 39 - k : k;
                (new ValDir(d, QStringLiteral("c%1").arg(i)))->SetInt(QStringLiteral("v"), i == changed ? -1 : i);
            }
        };
    };
    QTest::newRow("many children in another order") << Tree(QStringLiteral("x"), many(false, -1))
                                                    << Tree(QStringLiteral("x"), many(true, -1)) << true;
    QTest::newRow("many children, one other") << Tree(QStringLiteral("x"), many(false, -1))
                                              << Tree(QStringLiteral("x"), many(true, 17)) << false;
    // b lacks c5, which a has, so the trees differ even with every other child equal.
    QTest::newRow("many children, one missing") << Tree(QStringLiteral("x"), many(false, -1))
                                                << Tree(QStringLiteral("x"), [many](ValDir* d) {
                                                       many(true, -1)(d);
                                                       delete d->FindDir(QStringLiteral("c5"));
                                                   }) << false;
    // Three c3 in b: one made before the forty, one among them with v 3, and one made last, which
    // lists first.
    const auto thrice = [many](bool firstEqual) {
        return [many, firstEqual](ValDir* d) {
            (new ValDir(d, QStringLiteral("c3")))->SetInt(QStringLiteral("v"), 99);
            many(false, -1)(d);
            // The one made last is first in the list.
            (new ValDir(d, QStringLiteral("c3")))->SetInt(QStringLiteral("v"), firstEqual ? 3 : 98);
        };
    };
    // Only the first c3 in b's list is compared; with v 3 it matches a's c3.
    QTest::newRow("a name thrice among many, the first equal")
        << Tree(QStringLiteral("x"), many(false, -1)) << Tree(QStringLiteral("x"), thrice(true)) << true;
    // The first c3 has v 98, so the trees differ although the c3 among the forty matches.
    QTest::newRow("a name thrice among many, the first other")
        << Tree(QStringLiteral("x"), many(false, -1)) << Tree(QStringLiteral("x"), thrice(false)) << false;
    // A null tree on either side compares unequal.
    QTest::newRow("no first tree") << std::shared_ptr<ValDir>() << Tree(QStringLiteral("x")) << false;
    QTest::newRow("no second tree") << Tree(QStringLiteral("x")) << std::shared_ptr<ValDir>() << false;
}

void TestAssemblingTree::compare()
{
    QFETCH(std::shared_ptr<ValDir>, a);
    QFETCH(std::shared_ptr<ValDir>, b);
    QFETCH(bool, equal);

    QCOMPARE(ValDir_Compare(a.get(), b.get()), equal);
}

void TestAssemblingTree::dump()
{
    const std::shared_ptr<ValDir> tree = Tree(QStringLiteral("root"));
    // Angle brackets in a text value show the escaping of what the dump writes.
    tree->SetUnicodeString(QStringLiteral("html"), QStringLiteral("<b>"));
    LogCapture log;
    ModuleInstance::DumpValDir(tree.get());
    // Children first, then the values in name order; outside text escaped for the log window.
    QCOMPARE(log.Lines(),
        QStringList({ "root:", "child:", "binary b = &lt;size&nbsp;=&nbsp;24&gt;", "unicode string html = &lt;b&gt;",
            "int n = 1", "unicode string s = текст" }));
}

// QTEST_MAIN supplies main and runs the slots in declared order, each _data function feeding its
// rows; the moc include is needed as the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestAssemblingTree)
#include "test_assembling_tree.moc"
