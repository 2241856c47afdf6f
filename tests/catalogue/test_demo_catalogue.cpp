#include "catalogue_folder.h"
#include "catalogue_fixture.h"
#include "demo_content.h"
#include "demo_fixture.h"
#include "module.h"
#include "module_config.h"
#include "slot.h"

#include <QDir>
#include <QHash>
#include <QTest>

#include <memory>

namespace {

// Where the folder types along a module's path put it: listed by the item of a folder (or the
// root, ""), hidden (created, listed nowhere) or skipped (never created).
struct Placement
{
    enum Kind { Listed, Hidden, Skipped } kind = Listed;
    QString itemPath;

    bool operator==(const Placement& other) const { return kind == other.kind && itemPath == other.itemPath; }
};

int TypeOf(const ValDir* folder)
{
    const ValDir* dirVal = folder->FindDir(QStringLiteral("_dir.val"));
    return dirVal ? dirVal->GetInt(QStringLiteral("type"), 0) : 0;
}

// Worked out from the path alone, independently of the recursive loader.
Placement Expected(const ValDir* modules, const QString& path)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    const ValDir* dir = modules;
    Placement placement;
    bool merged = false;
    bool parentMergesChildren = false;
    for (int i = 0; i + 1 < parts.size(); ++i) {
        dir = dir->FindDir(parts.at(i));
        int type = TypeOf(dir);
        if (parentMergesChildren && type != -1)
            type = 1;
        parentMergesChildren = false;
        if (type == -1)
            return { Placement::Hidden, QString() };
        if (merged)
            continue;
        const QString folderPath = parts.mid(0, i + 1).join(QLatin1Char('/'));
        if (type == 0) {
            placement.itemPath = folderPath;
        } else if (type == 2) {
            placement.itemPath = folderPath;
            parentMergesChildren = true;
        } else if (type == 1) {
            merged = true;
        } else {
            return { Placement::Skipped, QString() };
        }
    }
    return placement;
}

bool IsModuleEntry(const ValDir* entry)
{
    return !entry->GetBool(QStringLiteral("_isDir"), false) && entry->GetName().endsWith(QLatin1String(".module"));
}

// Module entries reachable through folder entries, with their paths.
void CollectEntries(const ValDir* folder, const QString& path, QStringList& paths)
{
    for (const ValDir* child = folder->GetFirstChildDir(); child; child = child->GetNextSiblingDir()) {
        const QString childPath = path.isEmpty() ? child->GetName() : path + QLatin1Char('/') + child->GetName();
        if (IsModuleEntry(child))
            paths << childPath;
        else if (child->GetBool(QStringLiteral("_isDir"), false))
            CollectEntries(child, childPath, paths);
    }
}

struct OpenCatalogue
{
    std::shared_ptr<Base> base;
    ValDir* modules = nullptr;
    std::unique_ptr<CatalogueFolder> root;
    // Module to the path of the item that lists it ("" for the root).
    QHash<const Module*, QString> listedBy;
    QStringList itemPaths;
};

void Walk(const CatalogueFolder* item, OpenCatalogue& open, int& listings)
{
    const QString path = item == open.root.get() ? QString() : item->GetPath();
    open.itemPaths << path;
    for (const std::shared_ptr<Module>& module : item->GetModules()) {
        open.listedBy.insert(module.get(), path);
        ++listings;
    }
    for (const std::unique_ptr<CatalogueFolder>& child : item->GetChildren())
        Walk(child.get(), open, listings);
}

void LoadAll()
{
    const auto modules = g_modules;
    for (const std::shared_ptr<Module>& module : modules) {
        module->EnsureLoaded();
        module->GetBasicConfig();
    }
}

} // namespace

class TestDemoCatalogue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void folderTree_data();
    void folderTree();
    void demoRegistries();
    void demoLoadsCleanly();
    void brokenCatalogueReportsEachDefect();

private:
    bool Open(const QString& fileName);

    fixture::DemoFolder m_folder;
    OpenCatalogue m_open;
    int m_listings = 0;
};

void TestDemoCatalogue::initTestCase()
{
    QVERIFY(m_folder.IsValid());
    QVERIFY(m_folder.MakeCurrent());
    for (bool broken : { false, true }) {
        DemoOptions options;
        options.broken = broken;
        QVERIFY2(m_folder.WriteCatalogue(options), qPrintable(m_folder.Error()));
    }
}

void TestDemoCatalogue::init()
{
    fixture::ResetProgramState();
}

void TestDemoCatalogue::cleanup()
{
    m_open = OpenCatalogue();
    m_listings = 0;
    fixture::ResetProgramState();
}

bool TestDemoCatalogue::Open(const QString& fileName)
{
    m_open.base = Base::Load(m_folder.Path(fileName));
    if (!m_open.base)
        return false;
    m_open.modules = m_open.base->GetValDir()->FindDir(QStringLiteral("modules"));
    if (!m_open.modules)
        return false;
    m_open.root = CatalogueFolder::Load(m_open.modules);
    Walk(m_open.root.get(), m_open, m_listings);
    return true;
}

void TestDemoCatalogue::folderTree_data()
{
    QTest::addColumn<bool>("broken");
    QTest::newRow("demo") << false;
    QTest::newRow("broken") << true;
}

// Every module entry ends up where the folder types along its path put it: listed by exactly one
// folder item, hidden but registered, or (below a folder of unknown type) not created.
void TestDemoCatalogue::folderTree()
{
    QFETCH(bool, broken);
    LogCapture log;
    QVERIFY(Open(DemoCatalogueFileName([broken] {
        DemoOptions options;
        options.broken = broken;
        return options;
    }())));

    QStringList entries;
    CollectEntries(m_open.modules, QString(), entries);
    QVERIFY(!entries.isEmpty());
    QSet<int> seen;
    for (const QString& path : std::as_const(entries)) {
        const Placement expected = Expected(m_open.modules, path);
        seen.insert(expected.kind);
        const std::shared_ptr<Module> module = g_modules.value(path);
        QVERIFY2((module != nullptr) == (expected.kind != Placement::Skipped), qPrintable(path));
        if (!module)
            continue;
        QVERIFY2(expected.kind == Placement::Listed ? m_open.listedBy.contains(module.get())
                                                    : !m_open.listedBy.contains(module.get()),
            qPrintable(path));
        if (expected.kind == Placement::Listed)
            QCOMPARE(m_open.listedBy.value(module.get()), expected.itemPath);
    }
    // Every catalogue shows hidden and listed modules; every item path is a folder's own path.
    QVERIFY(seen.contains(Placement::Listed));
    QVERIFY(seen.contains(Placement::Hidden));
    QCOMPARE(m_open.itemPaths.size(), QSet<QString>(m_open.itemPaths.begin(), m_open.itemPaths.end()).size());
    // No module is listed twice, also where two entries share a path.
    QCOMPARE(m_listings, int(m_open.listedBy.size()));
    if (broken) {
        QVERIFY(seen.contains(Placement::Skipped));
        QVERIFY(log.errors.join(QLatin1Char('\n')).contains(QStringLiteral("Тип папки неизвестен (3)")));
    }
}

void TestDemoCatalogue::demoRegistries()
{
    QVERIFY(Open(DemoCatalogueFileName(DemoOptions())));
    QCOMPARE(int(g_modules.size()), DemoModuleCount());

    // Kinds, loading at open and the basic-item registries agree with each other; every module
    // belongs to the catalogue's "modules".
    int basicItems = 0;
    QSet<QString> codes;
    for (const std::shared_ptr<Module>& module : std::as_const(g_modules)) {
        QCOMPARE(module->GetModulesFolder(), m_open.modules);
        const bool materials = module->PeekConfigKind() == Module::ConfigKind_Materials;
        QCOMPARE(module->IsLoaded(), materials);
        if (module->IsBasicItem()) {
            ++basicItems;
            codes.insert(module->PeekCode());
            QVERIFY(g_basicItemsByKey.contains(module->PeekCode().section(QLatin1Char('~'), 0, 0)));
        }
    }
    QVERIFY(basicItems > 0);
    QCOMPARE(int(g_basicItems.size()), int(codes.size()));
    QVERIFY(g_basicItemsByKey.size() <= g_basicItems.size());
    QVERIFY(g_moduleCodePaths.size() >= g_basicItems.size());

    // Line names are decoded and in order; the entourage line is one of them.
    QStringList lines(g_lineNames.begin(), g_lineNames.end());
    QStringList sorted = lines;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(lines, sorted);
    QVERIFY(!g_anturageLine.isEmpty());
    QVERIFY(g_lineNames.count(tvp::CatalogueText(g_anturageLine)));
    for (const QString& line : std::as_const(lines))
        QVERIFY2(!line.contains(QChar(0x00C0)) && !line.contains(QChar(0x00E0)), qPrintable(line));

    // The room's lamp is a registered module with a light.
    const std::shared_ptr<Module> lamp = Module::GetModule(tvp::CatalogueText(g_lampModule));
    QVERIFY(lamp);
    QVERIFY(lamp->HasLight());
}

// The demo is a sound catalogue: every module loads fully without a message, with a basic
// configuration, every configuration has its preview and every slot finds its group.
void TestDemoCatalogue::demoLoadsCleanly()
{
    LogCapture log;
    QVERIFY(Open(DemoCatalogueFileName(DemoOptions())));
    LoadAll();
    QCOMPARE(log.WarningsAndErrors(), QStringList());
    int meshes = 0;
    int assemblies = 0;
    for (const std::shared_ptr<Module>& module : std::as_const(g_modules)) {
        QVERIFY2(module->IsLoaded(), qPrintable(module->PeekPath()));
        QVERIFY(module->GetBasicConfig());
        meshes += module->GetGeometry() ? 1 : 0;
        // An assembly without a mesh of its own holds its carcass in a slot never left empty.
        if (!module->GetGeometry()) {
            bool carcass = false;
            for (const std::shared_ptr<Slot>& slot : module->GetSlots())
                carcass = carcass || (slot->IsNotEmpty() && slot->IsModuleLocked());
            QVERIFY2(carcass, qPrintable(module->PeekPath()));
            ++assemblies;
        }
        for (const std::shared_ptr<ModuleConfig>& config : module->GetConfigs()) {
            QVERIFY2(config->HasPhoto(), qPrintable(module->PeekPath() + QLatin1Char(' ') + config->GetName()));
            QCOMPARE(config->GetPhoto()->size(), QSize(150, 150));
        }
        for (const std::shared_ptr<Slot>& slot : module->GetSlots())
            QVERIFY2(!slot->GetGroupModules().isEmpty(),
                qPrintable(module->PeekPath() + QLatin1Char(' ') + slot->GetName()));
    }
    // The wardrobe, the bookcase, the wall cabinet and the drawer.
    QCOMPARE(assemblies, 4);
    QCOMPARE(meshes + assemblies, int(g_modules.size()));
}

// The broken catalogue opens and every module loads; each defect it carries is reported, and
// each report about a module names a module of the catalogue.
void TestDemoCatalogue::brokenCatalogueReportsEachDefect()
{
    DemoOptions options;
    options.broken = true;
    LogCapture log;
    QVERIFY(Open(DemoCatalogueFileName(options)));
    LoadAll();
    const QStringList said = log.WarningsAndErrors();

    const char* const defects[] = {
        " - В каталоге уже есть модуль с этим путём; по пути будет найден последний",
        " - Тип папки неизвестен (3)",
        " - у этого модуля обнаружены конфигурации как по материалам",
        " - тильда может быть использована только один раз!",
        " - Модуль не имеет ограничивающей коробки!",
        " - Невозможно загрузить фотографию конфигурации",
        " - Геометрия модуля повреждена, модуль останется без неё",
        "Не найдена папка Properties",
        " - Не найдена папка Config",
        " - Для модуля не задана основная конфигурация!",
        " - Не найдена группа модулей ",
        " содержит модули с одинаковыми названиями во вложенных папках.",
    };
    for (const char* defect : defects) {
        const QString text = QString::fromUtf8(defect);
        QVERIFY2(said.join(QLatin1Char('\n')).contains(text),
            qPrintable(text + QStringLiteral("\nin:\n") + said.join(QLatin1Char('\n'))));
    }
    for (const QString& line : said) {
        const QString subject = line.section(QStringLiteral(" - "), 0, 0);
        if (line.contains(QStringLiteral(" - ")) && subject.endsWith(QLatin1String(".module")))
            QVERIFY2(g_modules.contains(subject), qPrintable(line));
    }
}

QTEST_MAIN(TestDemoCatalogue)
#include "test_demo_catalogue.moc"
