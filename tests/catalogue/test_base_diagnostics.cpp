/*
 * Tests BaseDiagnostics' three walks over the registered modules, the price report, the parameter
 * report and the deep test, by building small catalogue trees in memory, registering their modules
 * and comparing the marked log lines LogCapture records. init gives each test a fresh root with
 * modules and materials folders; cleanup resets the program state, then deletes the main window
 * and the tree. Modules are loaded up front by LoadAll so a captured log holds only the walk's own
 * lines, and soft checks are counted as records in errorlog.txt of the temporary current folder.
 * Further tests check the progress dialog each walk leaves in g_debugProgressDialog: its parent,
 * modality, range, replacement by the next walk, deletion with its window, and cancelling
 * mid-walk.
 */
#include "base_diagnostics.h"
#include "catalogue_folder.h"
#include "catalogue_fixture.h"
#include "demo_content.h"
#include "material.h"
#include "module.h"
#include "program_globals.h"
#include "valdir.h"

#include <QDir>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

using fixture::AddConfig;
using fixture::AddFolder;
using fixture::AddModule;
using fixture::Cp1251;
using fixture::SetText;

namespace {

// The marked lines from the first one that equals first. A group title is an I line ending in
// ':' (the log's groups close silently without the log window).
QStringList From(const QStringList& lines, const QString& first)
{
    // Drops the lines before the first exact match of first, so a comparison can start at a report
    // section whatever header lines precede it.
    return lines.mid(lines.indexOf(first));
}

QString Blue(const QString& text)
{
    // The blue markup the reports put around their notes; expected lines are built with it.
    return QStringLiteral("<font color = \"#0000FF\">") + text + QStringLiteral("</font>");
}

ValDir* AddSlotEntry(ValDir* moduleEntry, const QString& name, const QString& group, bool keepsOwnMaterial = false,
    bool recursive = false)
{
    // The module entry must already hold a Slots folder, since the result of FindDir is used
    // directly.
    ValDir* slot = moduleEntry->FindDir(QStringLiteral("Slots"))->NewDir(name);
    SetText(slot, QStringLiteral("m_moduleGroup"), group);
    // true makes the slot keep its own materials, which is how Mismatch's slot b escapes the
    // mismatch finding.
    slot->SetBool(QStringLiteral("m_notChangeParentMaterial"), keepsOwnMaterial);
    slot->SetBool(QStringLiteral("m_recursiveModuleGroup"), recursive);
    return slot;
}

// A configuration tree as the catalogue holds it: slot contents, materials by group, children.
ValDir* Fill(ValDir* config, const QList<QPair<QString, QString>>& slotContents, const QString& bodyMaterial,
    bool withChildren = true)
{
    // Existing Slots, MatGroups and Children folders are reused, so Fill works on a configuration
    // from AddConfig as well as on a bare child entry.
    ValDir* slotValues = config->FindDir(QStringLiteral("Slots"));
    if (!slotValues)
        slotValues = config->NewDir(QStringLiteral("Slots"));
    for (const auto& s : slotContents)
        SetText(slotValues, s.first, s.second);
    ValDir* matGroups = config->FindDir(QStringLiteral("MatGroups"));
    if (!matGroups)
        matGroups = config->NewDir(QStringLiteral("MatGroups"));
    SetText(matGroups, QStringLiteral("Body"), bodyMaterial);
    // withChildren false leaves the configuration without Children, the case NoChildren checks.
    if (withChildren && !config->FindDir(QStringLiteral("Children")))
        config->NewDir(QStringLiteral("Children"));
    return config;
}

ValDir* Child(ValDir* config, const QString& slot)
{
    // The configuration must already have Children, so it has to be filled with withChildren left
    // true.
    return config->FindDir(QStringLiteral("Children"))->NewDir(slot);
}

void AddMaterialEntry(ValDir* materials, const QString& name)
{
    // A material entry is the name plus ".tvm" with four colour folders of r, g and b at 0.5; a
    // name never added here, such as Mahogany, stays unloaded.
    ValDir* entry = materials->NewDir(name + QStringLiteral(".tvm"));
    for (const char* colour : { "emissiveColor", "ambientColor", "diffuseColor", "specularColor" }) {
        ValDir* c = entry->NewDir(QLatin1String(colour));
        for (const char* channel : { "r", "g", "b" })
            c->SetFloat(QLatin1String(channel), 0.5f);
    }
}

} // namespace

// The three reports over the catalogue: prices, parameters and the deep test, with their progress
// dialogs, on small catalogues built here and on the broken demo catalogue.
class TestBaseDiagnostics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void costLines_data();
    void costLines();
    void parameters();
    void parametersOfModuleKinds();
    void pricesSkipAssemblies();
    void missingProperties();
    void deepTestFindings();
    void deepTestOnDemoCatalogues_data();
    void deepTestOnDemoCatalogues();
    void progressDialogs();
    void progressDialogDeletedWithMainWindow();
    void cancelEndsTheWalk_data();
    void cancelEndsTheWalk();

private:
    ValDir* NewModule(ValDir* folder, const QString& name, const QString& code = QString());
    std::shared_ptr<Module> Register(ValDir* entry, const QString& path);
    // Loads every module now, so that the walks log only their own lines.
    void LoadAll();
    void BuildDeepTestCatalogue();

    QTemporaryDir m_dir;
    // Owns the whole tree; m_modules and m_materials point into it and are reassigned by init for
    // each test.
    std::unique_ptr<ValDir> m_root;
    ValDir* m_modules = nullptr;
    ValDir* m_materials = nullptr;
    // Parent for progress dialogs; deleting it also deletes a dialog it owns.
    std::unique_ptr<QWidget> m_mainWindow;
};

void TestBaseDiagnostics::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Soft-check records land in the current folder.
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void TestBaseDiagnostics::init()
{
    fixture::ResetProgramState();
    // A fresh tree per test so modules and materials of one test never reach the next.
    m_root = std::make_unique<ValDir>(nullptr, QStringLiteral("catalogue"));
    m_modules = m_root->NewDir(QStringLiteral("modules"));
    m_materials = m_root->NewDir(QStringLiteral("materials"));
}

void TestBaseDiagnostics::cleanup()
{
    fixture::ResetProgramState();
    // Deletes the window, and with it any progress dialog parented to it, before the tree is
    // freed.
    m_mainWindow.reset();
    m_root.reset();
}

ValDir* TestBaseDiagnostics::NewModule(ValDir* folder, const QString& name, const QString& code)
{
    ValDir* entry = AddModule(folder, name, code);
    // Every module gets a unit box from 0 to 1.
    fixture::SetBox(entry, Box(Vec3(0.0f, 0.0f, 0.0f), Vec3(1.0f, 1.0f, 1.0f)));
    return entry;
}

std::shared_ptr<Module> TestBaseDiagnostics::Register(ValDir* entry, const QString& path)
{
    // Registers entry as a module under path; the reports print this path.
    return fixture::MakeModule(entry, path, m_modules);
}

void TestBaseDiagnostics::LoadAll()
{
    // std::as_const keeps the range-for from detaching the shared g_modules list.
    for (const std::shared_ptr<Module>& module : std::as_const(g_modules))
        module->EnsureLoaded();
}

void TestBaseDiagnostics::costLines_data()
{
    // The columns describe the Costs folder: a placement folder P, named by the part before '@',
    // with place and cost, and an own folder named like the configuration with places and cost,
    // followed by each report's expected line.
    QTest::addColumn<bool>("hasCosts");
    QTest::addColumn<bool>("hasPlacement");
    QTest::addColumn<QString>("place");
    QTest::addColumn<float>("placementCost");
    QTest::addColumn<bool>("hasOwn");
    QTest::addColumn<QString>("places");
    QTest::addColumn<float>("ownCost");
    QTest::addColumn<QString>("pricesLine");
    QTest::addColumn<QString>("parametersLine");

    // Expected catalogue text is escaped, since both reports escape it.
    const QString door = tvp::EscapeHtmlNoBreak(QStringLiteral("\"Дверь\"*1"));
    const QString left = tvp::EscapeHtmlNoBreak(QStringLiteral("Дверь левая"));
    const QString noPrice = Blue(QStringLiteral("_Цена не указана_"));
    // Prices print " \"<place>\"" then the cost: own cost 0.005 is too small for the price report,
    // which falls back to the placement's 100, while the parameter report prints 0.005.
    QTest::newRow("place from the placement; a tiny own cost is a price only in the parameters")
        << true << true << QStringLiteral("\"Дверь\"*1") << 100.0f << true << QString() << 0.005f
        << QStringLiteral(" \"%1\"100").arg(door) << QStringLiteral(" \"%1\"0.005").arg(door);
    QTest::newRow("own place and cost win")
        << true << true << QStringLiteral("Полка") << 1000.0f << true << QStringLiteral("Дверь левая") << 1200.0f
        << QStringLiteral(" \"%1\"1200").arg(left) << QStringLiteral(" \"%1\"1200").arg(left);
    // Own cost 0 with no places falls back to the placement's place "Полка" and cost 1000 in both
    // reports.
    QTest::newRow("own cost 0 falls back in both")
        << true << true << QStringLiteral("Полка") << 1000.0f << true << QString() << 0.0f
        << QStringLiteral(" \"Полка\"1000") << QStringLiteral(" \"Полка\"1000");
    // Own cost 0.00005 counts as no price in both reports, and the placement cost is 0, so the
    // blue note replaces the number.
    QTest::newRow("no price anywhere") << true << true << QStringLiteral("Полка") << 0.0f << true << QString()
                                       << 0.00005f << QStringLiteral(" \"Полка\"") + noPrice
                                       << QStringLiteral(" \"Полка\"") + noPrice;
    // An empty place is replaced by a blue note, while the cost 50 still follows.
    QTest::newRow("no place") << true << true << QString() << 50.0f << true << QString() << 0.0f
                              << Blue(QStringLiteral("_Расстановка не назначена_")) + QStringLiteral("50")
                              << Blue(QStringLiteral("_Расстановка не назначена_")) + QStringLiteral("50");
    // Without the placement folder, prices use the own places and cost, and the parameter report
    // adds nothing after the configuration name.
    QTest::newRow("placement folder missing") << true << false << QString() << 0.0f << true << QStringLiteral("X")
                                              << 50.0f << QStringLiteral(" \"X\"50") << QString();
    QTest::newRow("own folder missing") << true << true << QStringLiteral("Y") << 70.0f << false << QString() << 0.0f
                                        << QStringLiteral(" \"Y\"70") << QString();
    // 1234567 must appear in full, not in exponent form.
    QTest::newRow("a million and more without exponent")
        << true << true << QStringLiteral("Z") << 0.0f << true << QString() << 1234567.0f
        << QStringLiteral(" \"Z\"1234567") << QStringLiteral(" \"Z\"1234567");
    // Without Costs both reports print the same blue note in place of any place or cost.
    QTest::newRow("no Costs folder") << false << false << QString() << 0.0f << false << QString() << 0.0f
                                     << Blue(QStringLiteral("_Никакие параметры для конфигурации не назначались"))
                                     << Blue(QStringLiteral("_Никакие параметры для конфигурации не назначались"));
}

// One configuration "P@12" of a basic item, with its Costs as given, in both reports.
void TestBaseDiagnostics::costLines()
{
    QFETCH(bool, hasCosts);
    QFETCH(bool, hasPlacement);
    QFETCH(QString, place);
    QFETCH(float, placementCost);
    QFETCH(bool, hasOwn);
    QFETCH(QString, places);
    QFETCH(float, ownCost);
    QFETCH(QString, pricesLine);
    QFETCH(QString, parametersLine);

    ValDir* entry = NewModule(m_modules, QStringLiteral("Item.module"), QStringLiteral("IT"));
    AddConfig(entry, QStringLiteral("P@12"), true);
    ValDir* properties = entry->FindDir(QStringLiteral("Properties"));
    if (hasCosts) {
        ValDir* costs = properties->NewDir(QStringLiteral("Costs"));
        if (hasPlacement) {
            ValDir* p = costs->NewDir(QStringLiteral("P"));
            SetText(p, QStringLiteral("place"), place);
            p->SetFloat(QStringLiteral("cost"), placementCost);
        }
        if (hasOwn) {
            ValDir* own = costs->NewDir(QStringLiteral("P@12"));
            SetText(own, QStringLiteral("places"), places);
            own->SetFloat(QStringLiteral("cost"), ownCost);
        }
    }
    const std::shared_ptr<Module> module = Register(entry, QStringLiteral("Item.module"));
    // Checks the module is seen as the kind holding one configuration per placement and colour
    // before either report runs.
    QCOMPARE(module->PeekConfigKind(), Module::ConfigKind_Materials);

    LogCapture log;
    BaseDiagnostics::DebugPrintPrices(module);
    // The price report is a header line with the module path and a colon, then one line of
    // configuration name plus its price text.
    QCOMPARE(log.Marked(), (QStringList { QStringLiteral("I Item.module:"), QStringLiteral("I P@12") + pricesLine }));

    log.Clear();
    BaseDiagnostics::DebugPrintParameters(module);
    // Only the part from the configurations title on is compared, since the parameter report first
    // prints the module's properties.
    QCOMPARE(From(log.Marked(), QStringLiteral("I Конфигурации:")),
        (QStringList { QStringLiteral("I Конфигурации:"), QStringLiteral("I P@12") + parametersLine }));
}

void TestBaseDiagnostics::parameters()
{
    ValDir* entry = NewModule(m_modules, QStringLiteral("Item.module"), QStringLiteral("K-1"));
    AddConfig(entry, QStringLiteral("P@12"), true);
    ValDir* properties = entry->FindDir(QStringLiteral("Properties"));
    // Catalogue text reaches the log decoded, with its markup characters escaped.
    SetText(properties, QStringLiteral("name"), QStringLiteral("Шкаф <малый>"));
    // Width 0.00005 is reported with a warning like a missing value, while height 0.0001 is
    // printed as a number.
    properties->SetFloat(QStringLiteral("width"), 0.00005f);
    properties->SetFloat(QStringLiteral("height"), 0.0001f);
    properties->SetFloat(QStringLiteral("depth"), 600.0f);
    const std::shared_ptr<Module> module = Register(entry, QStringLiteral("Cabinets/Item.module"));

    LogCapture log;
    BaseDiagnostics::DebugPrintParameters(module);
    QCOMPARE(log.Marked(),
        (QStringList {
            QStringLiteral("I Базовый элемент - Cabinets/Item.module:"),
            QStringLiteral("I Шифр: \"K-1\""),
            QStringLiteral("I Название: \"%1\"").arg(tvp::EscapeHtmlNoBreak(QStringLiteral("Шкаф <малый>"))),
            QStringLiteral("W Описание не указано"),
            QStringLiteral("W Ширина не указана"),
            QStringLiteral("I Высота: 0.0001"),
            QStringLiteral("I Глубина: 600"),
            QStringLiteral("I Конфигурации:"),
            QStringLiteral("I P@12") + Blue(QStringLiteral("_Никакие параметры для конфигурации не назначались")),
        }));
    // The raw name with its angle brackets never reaches the log unescaped.
    QVERIFY(!log.Marked().join(QLatin1Char('\n')).contains(QStringLiteral("<малый>")));
}

void TestBaseDiagnostics::parametersOfModuleKinds()
{
    // The assembly has no code and configurations without '@'; the mixed module has a code and one
    // configuration of each kind.
    ValDir* assembly = NewModule(m_modules, QStringLiteral("Assembly.module"));
    AddConfig(assembly, QStringLiteral("Left"));
    AddConfig(assembly, QStringLiteral("Right"), true);
    ValDir* mixed = NewModule(m_modules, QStringLiteral("Mixed.module"), QStringLiteral("MX"));
    AddConfig(mixed, QStringLiteral("Plain"), true);
    AddConfig(mixed, QStringLiteral("M@12"));
    const std::shared_ptr<Module> a = Register(assembly, QStringLiteral("Assembly.module"));
    const std::shared_ptr<Module> m = Register(mixed, QStringLiteral("Mixed.module"));
    LoadAll();

    LogCapture log;
    const int checks = fixture::SoftCheckCount("base_diagnostics.cpp");
    BaseDiagnostics::DebugPrintParameters(a);
    // The header names the module an assembly.
    QCOMPARE(log.Marked().value(0), QStringLiteral("I Сборка - Assembly.module:"));
    // Configuration names without '@' are no placement@colour pair: one record each.
    QCOMPARE(fixture::SoftCheckCount("base_diagnostics.cpp"), checks + 2);
    // The configurations title plus one line for each of the two configurations.
    QCOMPARE(From(log.Marked(), QStringLiteral("I Конфигурации:")).size(), 3);

    log.Clear();
    BaseDiagnostics::DebugPrintParameters(m);
    // A module mixing both kinds gets an empty kind word in its header.
    QCOMPARE(log.Marked().value(0), QStringLiteral("I  - Mixed.module:"));
}

void TestBaseDiagnostics::pricesSkipAssemblies()
{
    // Even with a code and a Costs folder, an assembly produces no line in the price report.
    ValDir* entry = NewModule(m_modules, QStringLiteral("Assembly.module"), QStringLiteral("AS"));
    AddConfig(entry, QStringLiteral("Default"), true);
    entry->FindDir(QStringLiteral("Properties"))->NewDir(QStringLiteral("Costs"));
    const std::shared_ptr<Module> module = Register(entry, QStringLiteral("Assembly.module"));
    LoadAll();
    LogCapture log;
    BaseDiagnostics::DebugPrintPrices(module);
    QCOMPARE(log.Marked(), QStringList());
}

void TestBaseDiagnostics::missingProperties()
{
    ValDir* entry = NewModule(m_modules, QStringLiteral("Item.module"), QStringLiteral("IT"));
    AddConfig(entry, QStringLiteral("P@12"), true);
    const std::shared_ptr<Module> module = Register(entry, QStringLiteral("Item.module"));
    ValDir* next = NewModule(m_modules, QStringLiteral("Next.module"), QStringLiteral("NX"));
    AddConfig(next, QStringLiteral("N@12"), true);
    Register(next, QStringLiteral("Next.module"));
    // Lost after registration, so that the module still counts as a basic item.
    delete entry->FindDir(QStringLiteral("Properties"));

    LogCapture log;
    // With a null parent the walk still runs; Item's missing Properties gives one error in place
    // of its configurations, and the walk goes on to Next.
    BaseDiagnostics::DebugPrintPricesOfAll(nullptr);
    QCOMPARE(log.Marked(),
        (QStringList { QStringLiteral("I Item.module:"), QStringLiteral("E Не найдена папка Properties"),
            QStringLiteral("I Next.module:"),
            QStringLiteral("I N@12") + Blue(QStringLiteral("_Никакие параметры для конфигурации не назначались")) }));

    log.Clear();
    BaseDiagnostics::DebugPrintParameters(module);
    // The parameter report stops after the same error, printing no property or configuration
    // lines.
    QCOMPARE(log.Marked(),
        (QStringList {
            QStringLiteral("I Базовый элемент - Item.module:"), QStringLiteral("E Не найдена папка Properties") }));
}

// Parts/Shelf and Parts/Plank are basic items, Parts/Box an assembly holding a shelf; the Top
// modules each carry one kind of defect, except Clean.
void TestBaseDiagnostics::BuildDeepTestCatalogue()
{
    // Only Oak and Walnut are loaded, so every use of Mahogany gives the missing-material errors.
    AddMaterialEntry(m_materials, QStringLiteral("Oak"));
    AddMaterialEntry(m_materials, QStringLiteral("Walnut"));
    QVERIFY(Material::LoadAll(m_materials));

    ValDir* parts = AddFolder(m_modules, QStringLiteral("Parts"));
    ValDir* top = AddFolder(m_modules, QStringLiteral("Top"));
    ValDir* shelf = NewModule(parts, QStringLiteral("Shelf.module"), QStringLiteral("S"));
    Fill(AddConfig(shelf, QStringLiteral("S@12"), true), {}, QStringLiteral("Oak"));
    ValDir* plank = NewModule(parts, QStringLiteral("Plank.module"), QStringLiteral("P"));
    Fill(AddConfig(plank, QStringLiteral("P@14"), true), {}, QStringLiteral("Walnut"));

    ValDir* box = NewModule(parts, QStringLiteral("Box.module"));
    AddSlotEntry(box, QStringLiteral("shelf"), QStringLiteral("Parts"));
    // Box mounts Shelf in slot shelf, and that child paints Body with the unloaded Mahogany.
    ValDir* boxConfig = Fill(AddConfig(box, QStringLiteral("Default"), true), { { "shelf", "Shelf" } }, "Oak");
    Fill(Child(boxConfig, QStringLiteral("shelf")), {}, QStringLiteral("Mahogany"));

    // Clean mounts Shelf with Oak everywhere and must produce no finding.
    ValDir* clean = NewModule(top, QStringLiteral("Clean.module"));
    AddSlotEntry(clean, QStringLiteral("s"), QStringLiteral("Parts"));
    ValDir* cleanConfig = Fill(AddConfig(clean, QStringLiteral("Default"), true), { { "s", "Shelf" } }, "Oak");
    Fill(Child(cleanConfig, QStringLiteral("s")), {}, QStringLiteral("Oak"));

    ValDir* deep = NewModule(top, QStringLiteral("Deep.module"));
    AddSlotEntry(deep, QStringLiteral("inner"), QStringLiteral("Parts"));
    // Plain leaves slot inner empty and gives no lines; Default mounts Box, whose nested shelf
    // uses Mahogany, reported with the path {"inner"="Box"}{"shelf"="Shelf"}.
    Fill(AddConfig(deep, QStringLiteral("Plain")), { { "inner", "" } }, QStringLiteral("Oak"));
    ValDir* deepConfig = Fill(AddConfig(deep, QStringLiteral("Default"), true), { { "inner", "Box" } }, "Oak");
    ValDir* inner = Fill(Child(deepConfig, QStringLiteral("inner")), { { "shelf", "Shelf" } }, "Oak");
    Fill(Child(inner, QStringLiteral("shelf")), {}, QStringLiteral("Mahogany"));

    ValDir* mismatch = NewModule(top, QStringLiteral("Mismatch.module"));
    AddSlotEntry(mismatch, QStringLiteral("a"), QStringLiteral("Parts"));
    // Both children use Walnut under an Oak parent, but slot b keeps its own materials, so only
    // slot a is reported.
    AddSlotEntry(mismatch, QStringLiteral("b"), QStringLiteral("Parts"), true);
    ValDir* mismatchConfig
        = Fill(AddConfig(mismatch, QStringLiteral("Default"), true), { { "a", "Plank" }, { "b", "Plank" } }, "Oak");
    Fill(Child(mismatchConfig, QStringLiteral("a")), {}, QStringLiteral("Walnut"));
    Fill(Child(mismatchConfig, QStringLiteral("b")), {}, QStringLiteral("Walnut"));

    ValDir* noChildren = NewModule(top, QStringLiteral("NoChildren.module"));
    AddSlotEntry(noChildren, QStringLiteral("s"), QStringLiteral("Parts"));
    // Default has no Children folder and Other has one without an entry for slot s; each gives one
    // soft-check record rather than a log line.
    Fill(AddConfig(noChildren, QStringLiteral("Default"), true), { { "s", "Shelf" } }, QStringLiteral("Oak"), false);
    Fill(AddConfig(noChildren, QStringLiteral("Other")), { { "s", "Shelf" } }, QStringLiteral("Oak"));

    ValDir* outdated = NewModule(top, QStringLiteral("Outdated.module"));
    AddSlotEntry(outdated, QStringLiteral("door"), QStringLiteral("Parts"), false, true);
    // Ghost is no registered module, "gone" is no slot of the module, and Body gets an empty
    // material, giving the three Outdated findings.
    Fill(AddConfig(outdated, QStringLiteral("Default"), true), { { "door", "Ghost" }, { "gone", "Shelf" } }, QString());

    // The expected logs list the reported modules in this order.
    const QList<QPair<ValDir*, QString>> modules = {
        { shelf, "Parts/Shelf.module" },
        { plank, "Parts/Plank.module" },
        { box, "Parts/Box.module" },
        { clean, "Top/Clean.module" },
        { deep, "Top/Deep.module" },
        { mismatch, "Top/Mismatch.module" },
        { noChildren, "Top/NoChildren.module" },
        { outdated, "Top/Outdated.module" },
    };
    for (const auto& m : modules)
        Register(m.first, m.second);
    LoadAll();
}

void TestBaseDiagnostics::deepTestFindings()
{
    BuildDeepTestCatalogue();
    // Counted before the walk because the record file accumulates over the run.
    const int checks = fixture::SoftCheckCount("base_diagnostics.cpp");
    LogCapture log;
    BaseDiagnostics::DeepBaseTest(nullptr);

    // This error precedes each Mahogany finding that names the slot path.
    const QString missing = QStringLiteral("E Обращение к незагруженному материалу \"Mahogany.tvm\"");
    QCOMPARE(log.Marked(),
        (QStringList {
            QStringLiteral("I \"Parts/Box.module\":"),
            QStringLiteral("I \"Default\":"),
            missing,
            QStringLiteral("E {\"shelf\"=\"Shelf\"} - Не найден материал \"Mahogany\", применённый к группе \"Body\""),
            // Nothing of Clean, nor of Deep's configuration Plain.
            QStringLiteral("I \"Top/Deep.module\":"),
            QStringLiteral("I \"Default\":"),
            missing,
            QStringLiteral(
                "E {\"inner\"=\"Box\"}{\"shelf\"=\"Shelf\"} - Не найден материал \"Mahogany\", применённый к "
                "группе \"Body\""),
            // Slot b keeps its own materials: no mismatch there.
            QStringLiteral("I \"Top/Mismatch.module\":"),
            QStringLiteral("I \"Default\":"),
            QStringLiteral("E {\"a\"=\"Plank\"} - Несовпадение применённых материалов к группе \"Body\""),
            QStringLiteral("I \"Top/Outdated.module\":"),
            QStringLiteral("I \"Default\":"),
            QStringLiteral("W  - Не задан материал для группы \"Body\""),
            QStringLiteral("E Поиск в группе модулей несуществующего модуля \"Ghost.module\""),
            QStringLiteral("E  - Конфигурация хранит информацию о монтаже несуществующего модуля в слот. Слот \"door\" "
                           "(группа \"Parts\", рекурсия: да). Модуль \"Ghost\""),
            QStringLiteral("W  - Конфигурация хранит информацию о более несуществующем слоте потомка. Вероятно она "
                           "устарела. Слот \"gone\""),
            QStringLiteral("I <i>Всего модулей в базе: 8</i>"),
        }));
    // NoChildren: a configuration without "Children", and one without the mounted slot's entry.
    QCOMPARE(fixture::SoftCheckCount("base_diagnostics.cpp"), checks + 2);
}

void TestBaseDiagnostics::deepTestOnDemoCatalogues_data()
{
    QTest::addColumn<bool>("broken");
    QTest::newRow("demo") << false;
    QTest::newRow("broken") << true;
}

void TestBaseDiagnostics::deepTestOnDemoCatalogues()
{
    QFETCH(bool, broken);
    DemoOptions options;
    options.broken = broken;
    QString error;
    // Returns null and fills error on failure; it replaces the tree made by init.
    m_root = BuildDemoCatalogue(options, &error);
    QVERIFY2(m_root, qPrintable(error));
    QVERIFY(Material::LoadAll(m_root->FindDir(QStringLiteral("materials"))));
    // No module is registered by hand here, so loading the modules folder is what fills g_modules
    // for LoadAll and the walk.
    const std::unique_ptr<CatalogueFolder> tree = CatalogueFolder::Load(m_root->FindDir(QStringLiteral("modules")));
    LoadAll();

    LogCapture log;
    BaseDiagnostics::DeepBaseTest(nullptr);
    const QString summary = QStringLiteral("I <i>Всего модулей в базе: %1</i>").arg(g_modules.size());
    // The summary with the module count ends the deep test log in both rows.
    QCOMPARE(log.Marked().last(), summary);
    if (!broken) {
        // The intact demo catalogue gives nothing but the summary.
        QCOMPARE(log.Marked(), QStringList { summary });
        return;
    }
    // Joined into one text so each expected multi-line block can be found with its lines in order.
    const QString all = log.Marked().join(QLatin1Char('\n'));
    const QStringList expected = {
        "I \"Broken/Deep.module\":\nI \"Default\":\nE Обращение к незагруженному материалу \"Mahogany.tvm\"\n"
        "E {\"inner\"=\"Box\"}{\"shelf\"=\"Shelf\"} - Не найден материал \"Mahogany\", применённый к группе \"Body\"",
        "I \"Broken/Mismatch.module\":\nI \"Default\":\n"
        "E {\"shelf_a\"=\"Shelf\"} - Несовпадение применённых материалов к группе \"Body\"\n",
        "I \"Broken/Outdated.module\":\nI \"Default\":\n"
        "E Поиск в группе модулей несуществующего модуля \"Ghost.module\"\n"
        "E  - Конфигурация хранит информацию о монтаже несуществующего модуля в слот. Слот \"door\" (группа "
        "\"Stock/Doors\", рекурсия: нет). Модуль \"Ghost\"\n"
        "W  - Конфигурация хранит информацию о более несуществующем слоте потомка. Вероятно она устарела. Слот "
        "\"old_slot\"",
    };
    for (const QString& block : expected)
        QVERIFY2(all.contains(block), qPrintable(block + QStringLiteral("\nin:\n") + all));
    // Exactly three modules have findings: Deep, Mismatch and Outdated.
    QCOMPARE(log.Marked().filter(QRegularExpression(QStringLiteral("^I \".*\\.module\":$"))).size(), 3);
    // No finding names slot shelf_b.
    QVERIFY(!all.contains(QStringLiteral("shelf_b")));
}

void TestBaseDiagnostics::progressDialogs()
{
    BuildDeepTestCatalogue();
    m_mainWindow = std::make_unique<QWidget>();
    const int count = int(g_modules.size());
    LogCapture log;

    // Each walk with its expected dialog label, and whether it is the deep test, whose dialog
    // stays with a button.
    const struct
    {
        void (*walk)(QWidget*);
        const char* label;
        bool deepTest;
    } walks[] = {
        { BaseDiagnostics::DebugPrintPricesOfAll, "Вывод цен всех конфигураций базовых элементов...", false },
        { BaseDiagnostics::DebugPrintParametersOfAll, "Вывод отчетных параметров базы...", false },
        { BaseDiagnostics::DeepBaseTest, "Глубокое тестирование базы...", true },
    };
    // A QPointer reads null once its dialog is deleted, which shows that each walk deleted the
    // dialog left by the walk before.
    QPointer<QProgressDialog> previous;
    for (const auto& w : walks) {
        w.walk(m_mainWindow.get());
        QProgressDialog* dialog = g_debugProgressDialog;
        QVERIFY(dialog);
        // Each walk replaces the dialog of the one before.
        QVERIFY(!previous);
        previous = dialog;
        QCOMPARE(dialog->parentWidget(), m_mainWindow.get());
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);
        QCOMPARE(dialog->labelText(), QString::fromUtf8(w.label));
        // The range is the module count; the deep test ends at count - 1 with a single button,
        // while the other walks leave a hidden dialog without one.
        QCOMPARE(dialog->maximum(), count);
        const QPushButton* button = dialog->findChild<QPushButton*>();
        if (w.deepTest) {
            QVERIFY(button);
            QCOMPARE(button->text(), QStringLiteral("Готово"));
            QCOMPARE(dialog->value(), count - 1);
        } else {
            QVERIFY(!button);
            QVERIFY(!dialog->isVisible());
        }
    }
}

// The window the walk was given owns the dialog and deletes it with itself; the next walk and the
// end of the run must not delete it again.
void TestBaseDiagnostics::progressDialogDeletedWithMainWindow()
{
    BuildDeepTestCatalogue();
    m_mainWindow = std::make_unique<QWidget>();
    LogCapture log;
    BaseDiagnostics::DeepBaseTest(m_mainWindow.get());
    QVERIFY(g_debugProgressDialog);
    m_mainWindow.reset();
    // Deleting the window deleted its dialog, and g_debugProgressDialog reads null afterwards.
    QVERIFY(!g_debugProgressDialog);
    BaseDiagnostics::DebugPrintParametersOfAll(nullptr);
    // A walk given a null parent creates a new dialog without a parent.
    QVERIFY(g_debugProgressDialog);
    QVERIFY(!g_debugProgressDialog->parentWidget());
}

void TestBaseDiagnostics::cancelEndsTheWalk_data()
{
    QTest::addColumn<bool>("deepTest");
    QTest::newRow("deep test, with its cancel button") << true;
    QTest::newRow("parameters, by closing the dialog") << false;
}

void TestBaseDiagnostics::cancelEndsTheWalk()
{
    QFETCH(bool, deepTest);
    BuildDeepTestCatalogue();
    LogCapture log;
    // The user cancels while the module Top/Deep is reported; the walk stops after it.
    const QString trigger
        = deepTest ? QStringLiteral("I \"Top/Deep.module\":") : QStringLiteral("I Сборка - Top/Deep.module:");
    // Called for each captured line; once Deep's header appears, the deep test's dialog is
    // cancelled and the parameter walk's dialog is closed.
    log.onLine = [&](const QString& line) {
        if (line != trigger || !g_debugProgressDialog)
            return;
        if (deepTest)
            g_debugProgressDialog->cancel();
        else
            g_debugProgressDialog->close();
    };
    if (deepTest)
        BaseDiagnostics::DeepBaseTest(nullptr);
    else
        BaseDiagnostics::DebugPrintParametersOfAll(nullptr);

    const QString all = log.Marked().join(QLatin1Char('\n'));
    QVERIFY(all.contains(trigger));
    // The deep test still reports Deep's own findings after the cancel; the parameter walk has
    // none to check.
    QVERIFY(all.contains(QStringLiteral("Не найден материал \"Mahogany\"")) || !deepTest);
    // Mismatch comes after Deep, so neither its lines nor the final summary may appear.
    QVERIFY2(!all.contains(QStringLiteral("Top/Mismatch.module")), qPrintable(all));
    QVERIFY(!all.contains(QStringLiteral("Всего модулей в базе")));
}

// Needs a full application object because the tests create widgets and dialogs.
QTEST_MAIN(TestBaseDiagnostics)
#include "test_base_diagnostics.moc"
