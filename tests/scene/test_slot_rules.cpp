/*
 * Tests the catalogue's slot scripts by placing modules in a demo scene, changing what their slots
 * hold, running RunSectionFilerScript or RunBottomHeightScript, and checking which modules end up
 * in which slots, what was logged, and which deferred messages the scene posted. Each rule test
 * takes its rows from a matching _data function. SetSlotScript swaps a slot's script in the
 * module's value tree before the module is placed, and records the old text. cleanup clears the
 * scene and puts those recorded scripts back after every row. The scene is opened once for the
 * whole run and closed at the end.
 */
#include "demo_catalogue_scene.h"
#include "notice_recorder.h"
#include "log_capture.h"

#include "module.h"
#include "module_config.h"
#include "module_instance.h"
#include "script.h"
#include "scene_manager.h"
#include "slot.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QCoreApplication>
#include <QTest>

#include <memory>

// The slot-script rules on the demo catalogue: the bookcase's section fillers and splitters
// (fronts over sections 1, 2 and 3, or one double front over 2 and 3; a divider or a post after
// sections 1 and 2) and the wall cabinet's bottom height (legs while it stands below 0.15, a light
// from 1.2 up).
class TestSlotRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    // Each _data function feeds rows to the test function of the same name, which runs once per
    // row, with cleanup after each.
    void sectionRule_data();
    void sectionRule();
    void sectionRuleSyntax_data();
    void sectionRuleSyntax();
    void bottomHeightRule_data();
    void bottomHeightRule();
    void bottomHeightSyntax_data();
    void bottomHeightSyntax();
    void bottomHeightOnlyAtTopLevel();
    void slotsWithoutScriptSayNothing();

private:
    // Gives a slot of a module another script until cleanup; the module must not be loaded yet.
    void SetSlotScript(const QString& path, const QString& slot, const QString& script);

    // Shared by every test: opened in initTestCase, cleared in cleanup, closed in cleanupTestCase.
    fixture::DemoCatalogueScene m_scene;
    // Slot entries whose scripts were changed, with the script they had.
    QList<QPair<ValDir*, QString>> m_changedScripts;
};

namespace {

using fixture::Bookcase;
using fixture::WallCabinet;
// Module paths used on the right-hand side of "slot=path" changes: Door is a single front, and
// WideDoor goes in front_23 over sections 2 and 3.
const QString Door = QStringLiteral("Elements/SectionFronts/Single/SectionDoor.module");
const QString WideDoor = QStringLiteral("Elements/SectionFronts/Double/SectionDoorWide.module");

// The module of a slot's element by its file name, "-" when empty.
QString Held(ModuleInstance* top, const QString& slot)
{
    // value() gives null both for a slot name that is absent and for an empty slot, so both read
    // as "-".
    ModuleInstance* child = top->m_children.value(slot);
    return child ? child->m_pModule->GetFileName() : QStringLiteral("-");
}

// Gives the format of the splitters column, for example "Divider Post" when split_1 holds a
// Divider and split_2 a Post.
QString Splitters(ModuleInstance* bookcase)
{
    return Held(bookcase, QStringLiteral("split_1")) + QLatin1Char(' ') + Held(bookcase, QStringLiteral("split_2"));
}

// "slot=Module" mounts the module's basic configuration, "slot=" empties the slot.
void Change(ModuleInstance* top, const QStringList& changes)
{
    for (const QString& change : changes) {
        // Text before the first '=' is the slot, and everything after it is the path; "front_1="
        // gives slot front_1 and an empty path.
        const QString slot = change.section(QLatin1Char('='), 0, 0);
        const QString path = change.section(QLatin1Char('='), 1);
        // Deleting a null value does nothing, so emptying a slot that is already empty is
        // harmless.
        if (path.isEmpty())
            delete top->m_children.value(slot);
        else
            QVERIFY2(top->MountInSlot(slot, Module::GetModule(path)), qPrintable(change));
    }
}

} // namespace

void TestSlotRules::initTestCase()
{
    // If the scene cannot be opened, the failure in initTestCase stops every test function, and
    // the scene's error text is reported.
    QVERIFY2(m_scene.Open(), qPrintable(m_scene.Error()));
}

void TestSlotRules::cleanupTestCase()
{
    m_scene.Close();
}

void TestSlotRules::cleanup()
{
    // Instances go first, then each changed slot entry gets its former script back, so the next
    // row starts from the catalogue's own scripts.
    m_scene.Scene().Clear();
    for (const auto& changed : std::as_const(m_changedScripts))
        changed.first->SetString(QStringLiteral("m_script"), changed.second);
    m_changedScripts.clear();
}

void TestSlotRules::SetSlotScript(const QString& path, const QString& slot, const QString& script)
{
    const std::shared_ptr<Module> module = Module::GetModule(path);
    // A missing module short-circuits before IsLoaded; either failure returns from SetSlotScript
    // before anything is changed.
    QVERIFY(module && !module->IsLoaded());
    ValDir* entry = module->GetValDir()->FindDir(QStringLiteral("Slots"))->FindDir(slot);
    QVERIFY(entry);
    // The previous text is saved before overwriting, one record per call, so cleanup can restore
    // every slot touched in a row.
    m_changedScripts.append({ entry, entry->GetString(QStringLiteral("m_script"), QString()) });
    // Stored through fixture::Cp1251; elsewhere in this file slot scripts are read back through
    // tvp::FromWindows1251.
    entry->SetString(QStringLiteral("m_script"), fixture::Cp1251(script));
}

void TestSlotRules::sectionRule_data()
{
    // config names the catalogue configuration given to fixture::Place, changes holds "slot=path"
    // strings for Change, and splitters is the expected Splitters text.
    QTest::addColumn<QString>("config");
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QString>("splitters");
    // The colour of the split_1 element afterwards: a mounted one takes the bookcase's.
    QTest::addColumn<QString>("colour");

    // As the first row shows, the Open configuration starts with a Post in both splitter slots.
    const QString open = QStringLiteral("Open");
    QTest::newRow("the catalogue's open bookcase is left as it is") << open << QStringList() << "Post Post"
                                                                    << "Oak";
    // front_23 covers sections 2 to 3, so the boundary after 1 gets a Divider; section 2 lies
    // inside the range, so a Post stays after it.
    QTest::newRow("a double front over 2 and 3 makes a divider after 1 and leaves a post after 2")
        << open << QStringList { "front_23=" + WideDoor } << "Divider Post"
        << "Oak";
    // A range of 1 to 1 ends after section 1, so split_1 becomes a Divider and split_2 keeps its
    // Post.
    QTest::newRow("a front in section 1 ends its range after 1")
        << open << QStringList { "front_1=" + Door } << "Divider Post"
        << "Oak";
    QTest::newRow("a front in section 3 begins its range after 2")
        << open << QStringList { "front_3=" + Door } << "Post Divider"
        << "Oak";
    QTest::newRow("single fronts in 1 and 3")
        << open << QStringList { "front_1=" + Door, "front_3=" + Door } << "Divider Divider"
        << "Oak";
    // With every front gone there are no boundaries left, and the Posts come back in the
    // bookcase's Walnut rather than Oak.
    QTest::newRow("the walnut bookcase loses its last fronts: posts in its own colour")
        << "Doors3" << QStringList { "front_1=", "front_2=", "front_3=" } << "Post Post"
        << "Walnut";
    // No front means no boundary, so nothing is mounted in the emptied split_2 and it reads "-".
    QTest::newRow("an empty splitter slot stays empty without a filler")
        << open << QStringList { "split_2=" } << "Post -"
        << "Oak";
    // The emptied split_1 sits at the boundary of the wide door, so the rule fills it with a
    // Divider.
    QTest::newRow("an empty splitter slot at a boundary gets the divider")
        << open << QStringList { "split_1=", "front_23=" + WideDoor } << "Divider Post"
        << "Oak";
    // A single front in 2 has a range of 2 to 2, which gives boundaries after 1 and after 2:
    // "Divider Divider".
    QTest::newRow("the double front replaced by a single front in section 2")
        << "Doors" << QStringList { "front_23=", "front_2=" + Door } << "Divider Divider"
        << "Oak";
}

void TestSlotRules::sectionRule()
{
    QFETCH(QString, config);
    QFETCH(QStringList, changes);
    QFETCH(QString, splitters);
    QFETCH(QString, colour);

    ModuleInstance* bookcase = fixture::Place(m_scene.Scene(), Bookcase, config);
    QVERIFY(bookcase);
    LogCapture log;
    Change(bookcase, changes);
    // The rule runs once after all the row's changes, so rows with several changes see their
    // combined effect.
    bookcase->RunSectionFilerScript();
    QCOMPARE(Splitters(bookcase), splitters);
    QCOMPARE(log.errors, QStringList());
    // Colour is checked only when split_1 holds an element; in every row here it holds a Post or a
    // Divider.
    if (ModuleInstance* split = bookcase->m_children.value(QStringLiteral("split_1"))) {
        QCOMPARE(split->GetGroupMaterial(QStringLiteral("Body")), colour);
        // What the rule mounts is a configuration the catalogue sells.
        QVERIFY(split->ChangeCurrentConfigIfItIsCorrect());
    }

    // A second run finds nothing to change.
    ModuleInstance* first = bookcase->m_children.value(QStringLiteral("split_1"));
    bookcase->RunSectionFilerScript();
    // Pointers are compared, not file names, so a second run that remounted split_1 with the same
    // module would still fail this check.
    QCOMPARE(bookcase->m_children.value(QStringLiteral("split_1")), first);
}

void TestSlotRules::sectionRuleSyntax_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("error");
    // The double front is mounted first, so that a run would make split_1 a divider.
    QTest::addColumn<QString>("splitters");

    // Common prefix of the filler's syntax error: %1 takes the faulty script, and each row appends
    // its own problem text.
    const QString filer
        = QStringLiteral("Неверный синтаксис в скрипте '%1' слота \"front_23\" в модуле \"Shelving/Bookcase.module\". "
                         "OLMA_SectionFiler номер_первой_секции [номер_последней_секции]:  - ");
    // With the double front mounted, a working rule would give "Divider Post"; "Post Post" shows
    // the faulty filler changed nothing.
    QTest::newRow("a filler without its section")
        << "front_23"
        << "OLMA_SectionFiler"
        << filer.arg(QStringLiteral("OLMA_SectionFiler")) + "команда требует как минимум 1 аргумента"
        << "Post Post";
    QTest::newRow("a filler with three sections")
        << "front_23"
        << "OLMA_SectionFiler 1 2 3"
        << filer.arg(QStringLiteral("OLMA_SectionFiler 1 2 3")) + "не может быть больше 2 аргументов"
        << "Post Post";
    QTest::newRow("a filler whose range runs backwards")
        << "front_23"
        << "OLMA_SectionFiler 3 2"
        << filer.arg(QStringLiteral("OLMA_SectionFiler 3 2")) + "первый аргумент не может быть больше второго"
        << "Post Post";
    // The split_1 script runs and makes a Divider, then split_2's two-argument script fails. The
    // change already made stays, and this error text quotes no script.
    QTest::newRow("a faulty second splitter keeps what the first changed")
        << "split_2"
        << "OLMA_SectionSplitter 2 \"Divider\""
        << "Неверный синтаксис в скрипте слота \"split_2\" в модуле \"Shelving/Bookcase.module\". "
           "OLMA_SectionSplitter номер_предшествующей_секции \"имя_граничного_модуля\" "
           "\"имя_свободного_модуля\":  - команда требует 3 аргументов."
        << "Divider Post";
}

void TestSlotRules::sectionRuleSyntax()
{
    QFETCH(QString, slot);
    QFETCH(QString, script);
    QFETCH(QString, error);
    QFETCH(QString, splitters);

    // Set before Place, since SetSlotScript requires a module that is not yet loaded.
    SetSlotScript(Bookcase, slot, script);
    ModuleInstance* bookcase = fixture::Place(m_scene.Scene(), Bookcase, QStringLiteral("Open"));
    QVERIFY(bookcase);
    // Mounting the wide door makes split_1 a Divider under a working rule, so the splitters column
    // shows how far the faulty run got.
    Change(bookcase, { "front_23=" + WideDoor });
    LogCapture log;
    bookcase->RunSectionFilerScript();
    // Exactly one error is expected, and it must equal the row's text.
    QCOMPARE(log.errors, QStringList { error });
    QCOMPARE(Splitters(bookcase), splitters);
}

void TestSlotRules::bottomHeightRule_data()
{
    QTest::addColumn<QString>("config");
    // z is the height the cabinet is placed at; legs and light are the expected holders; message
    // is the expected rich text, empty when none is expected.
    QTest::addColumn<float>("z");
    QTest::addColumn<QString>("legs");
    QTest::addColumn<QString>("light");
    QTest::addColumn<QString>("message");

    // Standing on its legs, the cabinet's bottom is where it is placed.
    QTest::newRow("on the floor at 0.1 it keeps its legs") << "Floor" << 0.1f << "Legs"
                                                           << "-" << QString();
    // The legs script is "less 0.15", and 0.15 is not less than 0.15, so the legs are removed.
    QTest::newRow("at 0.15 it loses them: equal counts as greater")
        << "Floor" << 0.15f << "-"
        << "-"
        << "Модуль перемещён.<br><br>Удалено: <b>Опоры</b>.";
    QTest::newRow("at 1.2 it gets the light: equal counts as greater")
        << "Floor" << 1.2f << "-"
        << "SpotLight"
        << "Модуль перемещён.<br><br>Удалено: <b>Опоры</b>.<br>Добавлено: <b>Светильник точечный</b>.";
    QTest::newRow("at 1.5 the same")
        << "Floor" << 1.5f << "-"
        << "SpotLight"
        << "Модуль перемещён.<br><br>Удалено: <b>Опоры</b>.<br>Добавлено: <b>Светильник точечный</b>.";
    // The Wall configuration at 1.5 already has the light and no legs, so the rule finds nothing
    // to do and posts no message.
    QTest::newRow("on the wall at 1.5 nothing changes") << "Wall" << 1.5f << "-"
                                                        << "SpotLight" << QString();
    // At 0.0, which is below 0.15, the legs come back and the light goes. The message lists the
    // removal before the addition.
    QTest::newRow("taken down from the wall to the floor")
        << "Wall" << 0.0f << "Legs"
        << "-"
        << "Модуль перемещён.<br><br>Удалено: <b>Светильник точечный</b>.<br>Добавлено: <b>Опоры</b>.";
}

void TestSlotRules::bottomHeightRule()
{
    QFETCH(QString, config);
    QFETCH(float, z);
    QFETCH(QString, legs);
    QFETCH(QString, light);
    QFETCH(QString, message);

    // The recorder is attached before placing, so every message about this cabinet is collected.
    NoticeRecorder hooks(m_scene.Scene());
    ModuleInstance* cabinet
        = fixture::Place(m_scene.Scene(), WallCabinet, config, Mat34::Translation(Vec3(0.0f, 0.0f, z)));
    QVERIFY(cabinet);
    LogCapture log;
    cabinet->RunBottomHeightScript();
    QCOMPARE(Held(cabinet, QStringLiteral("legs")), legs);
    QCOMPARE(Held(cabinet, QStringLiteral("light")), light);
    QCOMPARE(log.errors, QStringList());
    // One warning naming each slot's script, and none for a slot without one.
    int scripted = 0;
    for (const std::shared_ptr<Slot>& slot : cabinet->m_pModule->GetSlots())
        scripted += tvp::FromWindows1251(slot->GetScript().GetText()).trimmed().isEmpty() ? 0 : 1;
    QVERIFY(scripted > 0 && scripted < cabinet->m_pModule->GetSlots().size());
    // The number of per-slot warnings must equal the number of scripted slots.
    QCOMPARE(log.warnings.filter(QStringLiteral("Скрипт слота \"")).size(), scripted);
    // No warning may quote an empty script, which is how a slot without a script would show.
    QVERIFY(log.warnings.filter(QStringLiteral(". ''")).isEmpty());
    QVERIFY(log.warnings.contains(QStringLiteral(
        "Скрипт слота \"legs\" в модуле \"Shelving/WallCabinet.module\". 'MOLVEN_bottom_height less 0.15 Legs'")));

    // The message waits for the end of the action.
    QVERIFY(hooks.messages.isEmpty());
    // The message arrives through the event loop, so it is only seen after processEvents.
    QCoreApplication::processEvents();
    if (message.isEmpty()) {
        QVERIFY(hooks.messages.isEmpty());
        return;
    }
    QCOMPARE(hooks.messages.size(), 1);
    QCOMPARE(hooks.messages.first().id, 100);
    QCOMPARE(hooks.messages.first().caption, QStringLiteral("Внимание!"));
    QCOMPARE(hooks.messages.first().text, message);
    QCOMPARE(hooks.messages.first().format, Qt::RichText);

    // Run again where it now stands: the tree's bottom moved with its legs, but the rule agrees.
    hooks.Clear();
    cabinet->RunBottomHeightScript();
    QCoreApplication::processEvents();
    QCOMPARE(Held(cabinet, QStringLiteral("legs")), legs);
    QCOMPARE(Held(cabinet, QStringLiteral("light")), light);
}

void TestSlotRules::bottomHeightSyntax_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("problem");

    QTest::newRow("too few arguments") << "legs"
                                       << "MOLVEN_bottom_height less 0.15"
                                       << " - команда требует как минимум 3 аргументов";
    QTest::newRow("neither less nor greater") << "legs"
                                              << "MOLVEN_bottom_height lower 0.15 Legs"
                                              << " - второй аргумент должен быть greater или less";
    QTest::newRow("a height that is no number") << "legs"
                                                << "MOLVEN_bottom_height less low Legs"
                                                << " - третий аргумент должен быть числом.";
    QTest::newRow("a module the slot's group lacks") << "legs"
                                                     << "MOLVEN_bottom_height less 0.15 Feet"
                                                     << " - не найден модуль, указанный для монтирования: ";
    // The legs go before the light is read: no message all the same.
    QTest::newRow("a faulty later slot silences what an earlier one changed")
        << "light"
        << "MOLVEN_bottom_height greater"
        << " - команда требует как минимум 3 аргументов";
}

void TestSlotRules::bottomHeightSyntax()
{
    QFETCH(QString, slot);
    QFETCH(QString, script);
    QFETCH(QString, problem);

    SetSlotScript(WallCabinet, slot, script);
    NoticeRecorder hooks(m_scene.Scene());
    ModuleInstance* cabinet = fixture::Place(
        m_scene.Scene(), WallCabinet, QStringLiteral("Floor"), Mat34::Translation(Vec3(0.0f, 0.0f, 0.5f)));
    QVERIFY(cabinet);
    LogCapture log;
    cabinet->RunBottomHeightScript();
    QCoreApplication::processEvents();
    // A name the group lacks: the group's own line comes first.
    QCOMPARE(log.errors.size(), problem.contains(QStringLiteral("не найден модуль")) ? 2 : 1);
    // The last error quotes the slot and its script, then the row's problem text.
    QCOMPARE(log.errors.last(),
        QStringLiteral("Неверный синтаксис в скрипте слота \"%1\" в модуле \"Shelving/WallCabinet.module\". '%2'")
                .arg(slot, script)
            + problem);
    // Any fault in the run means no message is posted.
    QVERIFY(hooks.messages.isEmpty());
    // The legs slot comes before the light: only a fault there keeps the legs.
    QCOMPARE(Held(cabinet, QStringLiteral("legs")), slot == QLatin1String("legs") ? "Legs" : "-");
    QCOMPARE(Held(cabinet, QStringLiteral("light")), QStringLiteral("-"));
}

void TestSlotRules::bottomHeightOnlyAtTopLevel()
{
    // Run on a mounted element, the rule does nothing at all: not even the line per slot that a
    // top-level run logs.
    ModuleInstance* cabinet = fixture::Place(
        m_scene.Scene(), WallCabinet, QStringLiteral("Floor"), Mat34::Translation(Vec3(0.0f, 0.0f, 2.0f)));
    QVERIFY(cabinet);
    ModuleInstance* door = cabinet->m_children.value(QStringLiteral("door_right"));
    QVERIFY(door);
    LogCapture log;
    door->RunBottomHeightScript();
    // Lines() empty means nothing at all was logged, not even per-slot warnings.
    QCOMPARE(log.Lines(), QStringList());
    QCOMPARE(Held(cabinet, QStringLiteral("legs")), QStringLiteral("Legs"));
}

void TestSlotRules::slotsWithoutScriptSayNothing()
{
    // The wardrobe placed as a drop places it: a line for each slot with a script, none for the
    // many without.
    ModuleInstance* wardrobe = fixture::Place(m_scene.Scene(), fixture::Wardrobe, QString());
    QVERIFY(wardrobe);
    QStringList scripted;
    for (const std::shared_ptr<Slot>& slot : wardrobe->m_pModule->GetSlots()) {
        if (!tvp::FromWindows1251(slot->GetScript().GetText()).trimmed().isEmpty())
            scripted << slot->GetName();
    }
    // More than three unscripted slots are required, so silence for unscripted slots is actually
    // tested.
    QVERIFY(wardrobe->m_pModule->GetSlots().size() > scripted.size() + 3);
    LogCapture log;
    wardrobe->RunBottomHeightScript();
    const QStringList said = log.warnings.filter(QStringLiteral("Скрипт слота \""));
    // Exactly one line per scripted slot, and each slot's name appears in exactly one of them.
    QCOMPARE(said.size(), scripted.size());
    for (const QString& slot : std::as_const(scripted))
        QCOMPARE(said.filter(QStringLiteral("Скрипт слота \"%1\"").arg(slot)).size(), 1);
    QVERIFY(log.warnings.filter(QStringLiteral(". ''")).isEmpty());
}

// QTEST_MAIN provides main, which runs every private slot as a test. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestSlotRules)
#include "test_slot_rules.moc"
