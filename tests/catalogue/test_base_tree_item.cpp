/*
 * Tests BaseTreeItem, the tree widget item that shows one catalogue folder with its modules and
 * child folders. init builds a fresh in-memory ValDir catalogue under "modules" before every case.
 * Open then creates a log capture, a QTreeWidget and a root BaseTreeItem over that directory, and
 * loading fills the global registries such as g_modules. The cases compare captions, module lists,
 * children, registered paths, logged messages, thumbnails and the changes that loading writes into
 * the ValDir tree. cleanup frees the widgets and resets program state before the ValDir root, so
 * the next case starts with empty globals.
 */
#include "base_tree_item.h"
#include "catalogue_fixture.h"
#include "module.h"

#include <QDir>
#include <QIcon>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

using fixture::AddConfig;
using fixture::AddEntry;
using fixture::AddFolder;
using fixture::AddModule;
using fixture::AddTypedFolder;
using fixture::ImageBytes;
using fixture::SetText;

namespace {

// The paths of a folder item's modules, in its order.
QStringList ModuleNames(const BaseTreeItem* item)
{
    QStringList names;
    for (const std::shared_ptr<Module>& module : item->GetModules())
        names << module->PeekPath();
    return names;
}

// Captions in column 0 of the direct children only, in widget order.
QStringList ChildCaptions(const QTreeWidgetItem* item)
{
    QStringList captions;
    for (int i = 0; i < item->childCount(); ++i)
        captions << item->child(i)->text(0);
    return captions;
}

// Depth-first search by GetPath that checks the root before its children and returns the first
// match, or nullptr if nothing matches. The static_cast relies on every child in the tree being a
// BaseTreeItem.
BaseTreeItem* FindItem(BaseTreeItem* root, const QString& path)
{
    if (root->GetPath() == path)
        return root;
    for (int i = 0; i < root->childCount(); ++i) {
        if (BaseTreeItem* found = FindItem(static_cast<BaseTreeItem*>(root->child(i)), path))
            return found;
    }
    return nullptr;
}

} // namespace

// One catalogue and one browser per case: init and cleanup run around every slot, and a case must
// call Open, or load the tree itself, before it checks anything.
class TestBaseTreeItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void rootItem();
    void folderItems_data();
    void folderItems();
    void registeredModules_data();
    void registeredModules();
    void messages();
    void mergeChildrenChangesOnlyTheLoadedTree();
    void thumbnails();
    void modulesLoadedAtOpen();
    void duplicatePathKeepsBothModulesValid();
    void itemsOnlyMirrorTheLoadedTree();

private:
    void Open();

    // Made the current directory for the whole run in initTestCase.
    QTemporaryDir m_dir;
    // Owns the ValDir tree; m_modules points into it and is valid only while m_root lives.
    std::unique_ptr<ValDir> m_root;
    ValDir* m_modules = nullptr;
    std::unique_ptr<QTreeWidget> m_tree;
    // Owned by m_tree as its top-level item, so it is only nulled here and never deleted.
    BaseTreeItem* m_item = nullptr;
    std::unique_ptr<LogCapture> m_log;
};

void TestBaseTreeItem::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Relative paths used during the run resolve inside the temporary directory.
    QDir::setCurrent(m_dir.path());
}

// The catalogue below, written last child first, since a new child goes in front:
//
// modules/
//   Direct.module                       a module directly in "modules"
//   Шкафы (0, "Шкафы и витрины", PNG)   Wardrobe.module
//     Merged (1)                          Dresser.module
//       Inner (1)                           Chest.module
//       Secret (-1)                         Hidden.module
//     Bad (3)                             Lost.module
//     Plain (no _dir.val)                 Shelf.module
//     Glass (0, thumbnail not a PNG)
//   Tables (2, first level)             Side.module
//     Dining (0)                          Table.module, Sub (0)/Leg.module
//     Archive (-1)                        Old.module
//   Elements (-1)
//     Doors (0)                           Door.module
//     Fronts (no _dir.val)                Front.module
//   Odd (7, first level)                Gone.module
//   Misc                                X.module (not a folder, not a module)
//   readme.txt
void TestBaseTreeItem::init()
{
    // Clears globals left by an earlier case before the new catalogue is built.
    fixture::ResetProgramState();
    m_root = std::make_unique<ValDir>(nullptr, QStringLiteral("/"));
    m_modules = m_root->NewDir(QStringLiteral("modules"));

    AddEntry(m_modules, QStringLiteral("readme.txt"));
    AddModule(AddEntry(m_modules, QStringLiteral("Misc")), QStringLiteral("X.module"));
    AddModule(AddTypedFolder(m_modules, QStringLiteral("Odd"), 7), QStringLiteral("Gone.module"));

    ValDir* elements = AddTypedFolder(m_modules, QStringLiteral("Elements"), -1);
    AddModule(AddFolder(elements, QStringLiteral("Fronts")), QStringLiteral("Front.module"));
    AddModule(AddTypedFolder(elements, QStringLiteral("Doors"), 0), QStringLiteral("Door.module"));

    ValDir* tables = AddTypedFolder(m_modules, QStringLiteral("Tables"), 2, QStringLiteral("Столы"));
    AddModule(tables, QStringLiteral("Side.module"));
    AddModule(AddTypedFolder(tables, QStringLiteral("Archive"), -1), QStringLiteral("Old.module"));
    ValDir* dining = AddTypedFolder(tables, QStringLiteral("Dining"), 0);
    AddModule(AddTypedFolder(dining, QStringLiteral("Sub"), 0), QStringLiteral("Leg.module"));
    AddModule(dining, QStringLiteral("Table.module"));

    ValDir* cabinets = AddTypedFolder(m_modules, QStringLiteral("Шкафы"), 0, QStringLiteral("Шкафы и витрины"));
    // A 40 by 30 picture, checked by size in thumbnails.
    cabinets->FindDir(QStringLiteral("_dir.val"))
        ->SetBinary(QStringLiteral("thumbnail.png"), ImageBytes(40, 30, Qt::green));
    AddTypedFolder(cabinets, QStringLiteral("Glass"), 0)
        ->FindDir(QStringLiteral("_dir.val"))
        ->SetBinary(QStringLiteral("thumbnail.png"), QByteArray("not a picture"));
    AddModule(AddFolder(cabinets, QStringLiteral("Plain")), QStringLiteral("Shelf.module"));
    AddModule(AddTypedFolder(cabinets, QStringLiteral("Bad"), 3), QStringLiteral("Lost.module"));
    ValDir* merged = AddTypedFolder(cabinets, QStringLiteral("Merged"), 1);
    AddModule(AddTypedFolder(merged, QStringLiteral("Secret"), -1), QStringLiteral("Hidden.module"));
    AddModule(AddTypedFolder(merged, QStringLiteral("Inner"), 1), QStringLiteral("Chest.module"));
    AddModule(merged, QStringLiteral("Dresser.module"));
    AddModule(cabinets, QStringLiteral("Wardrobe.module"));

    AddModule(m_modules, QStringLiteral("Direct.module"));
}

void TestBaseTreeItem::cleanup()
{
    // The log goes first, and the tree, which deletes its items, goes before the global reset and
    // before m_root, whose ValDirs the modules point to.
    m_log.reset();
    m_item = nullptr;
    m_tree.reset();
    fixture::ResetProgramState();
    m_root.reset();
}

void TestBaseTreeItem::Open()
{
    // The capture must exist before the item is built, because loading logs its errors and
    // warnings during construction.
    m_log = std::make_unique<LogCapture>();
    m_tree = std::make_unique<QTreeWidget>();
    // Building the root item loads the whole catalogue and registers every module it finds.
    m_item = new BaseTreeItem(m_tree.get(), m_modules);
}

void TestBaseTreeItem::rootItem()
{
    Open();
    QCOMPARE(m_tree->topLevelItemCount(), 1);
    QCOMPARE(m_tree->topLevelItem(0), m_item);
    QCOMPARE(m_item->GetCaption(), QStringLiteral("modules"));
    // The root's path is a fixed display name, not "modules", while its caption is the directory's
    // name.
    QCOMPARE(m_item->GetPath(), QStringLiteral("Корневая папка"));
    QCOMPARE(m_item->GetValDir(), m_modules);
    for (const std::shared_ptr<Module>& module : std::as_const(g_modules))
        QCOMPARE(module->GetModulesFolder(), m_modules);
    QVERIFY(g_folderIcon);
    QVERIFY(!g_folderIcon->isNull());
    // An icon, which the tree draws at its icon size; a pixmap would stay 150 pixels high.
    QCOMPARE(m_item->data(0, Qt::DecorationRole).userType(), int(QMetaType::QIcon));
    QVERIFY(m_item->icon(0).pixmap(g_folderIcon->size()).toImage() == g_folderIcon->toImage());
    // A module placed directly in "modules" is listed with the root.
    QCOMPARE(ModuleNames(m_item), QStringList { "Direct.module" });
    // A first-level merge-children folder is shown like a deeper one.
    QCOMPARE(ChildCaptions(m_item), QStringList({ "Шкафы и витрины", "Столы" }));
}

void TestBaseTreeItem::folderItems_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("modules");
    QTest::addColumn<QStringList>("children");

    // Merged (1) is flattened into Шкафы, down through Inner, while Secret (-1) and Bad (3) drop
    // out. Only Plain and Glass remain as children.
    QTest::newRow("plain folder with merged ones inside")
        << QStringLiteral("Шкафы") << QStringLiteral("Шкафы и витрины")
        << QStringList { "Шкафы/Wardrobe.module", "Шкафы/Merged/Dresser.module", "Шкафы/Merged/Inner/Chest.module" }
        << QStringList { "Plain", "Glass" };
    QTest::newRow("folder without _dir.val") << QStringLiteral("Шкафы/Plain") << QStringLiteral("Plain")
                                             << QStringList { "Шкафы/Plain/Shelf.module" } << QStringList();
    QTest::newRow("empty plain folder") << QStringLiteral("Шкафы/Glass") << QStringLiteral("Glass") << QStringList()
                                        << QStringList();
    // Tables merges its direct children, so it has no child items. Its modules follow child order:
    // Dining (Table, then Sub/Leg), then Side, with hidden Archive left out.
    QTest::newRow("merge-children folder")
        << QStringLiteral("Tables") << QStringLiteral("Столы")
        << QStringList { "Tables/Dining/Table.module", "Tables/Dining/Sub/Leg.module", "Tables/Side.module" }
        << QStringList();
}

void TestBaseTreeItem::folderItems()
{
    QFETCH(QString, path);
    QFETCH(QString, caption);
    QFETCH(QStringList, modules);
    QFETCH(QStringList, children);

    Open();
    BaseTreeItem* item = FindItem(m_item, path);
    QVERIFY(item);
    QCOMPARE(item->GetCaption(), caption);
    QCOMPARE(ModuleNames(item), modules);
    QCOMPARE(ChildCaptions(item), children);
    // Each listed module must be the same shared object as the registry's, not a copy.
    for (const std::shared_ptr<Module>& module : item->GetModules())
        QCOMPARE(g_modules.value(module->PeekPath()), module);
}

void TestBaseTreeItem::registeredModules_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("registered");

    // Hidden folders still register their modules; only unknown types and non-folders are skipped.
    QTest::newRow("hidden inside merged") << "Шкафы/Merged/Secret/Hidden.module" << true;
    QTest::newRow("hidden inside merge-children") << "Tables/Archive/Old.module" << true;
    QTest::newRow("hidden first level") << "Elements/Fronts/Front.module" << true;
    QTest::newRow("visible flag inside hidden") << "Elements/Doors/Door.module" << true;
    QTest::newRow("unknown type below first level") << "Шкафы/Bad/Lost.module" << false;
    QTest::newRow("unknown type at first level") << "Odd/Gone.module" << false;
    QTest::newRow("folder without _isDir") << "Misc/X.module" << false;
    QTest::newRow("plain") << "Шкафы/Plain/Shelf.module" << true;
}

void TestBaseTreeItem::registeredModules()
{
    QFETCH(QString, path);
    QFETCH(bool, registered);

    Open();
    QCOMPARE(g_modules.contains(path), registered);
    // Twelve registered: Direct, Wardrobe, Dresser, Chest, Hidden, Shelf, Side, Table, Leg, Old,
    // Door and Front. Lost, Gone and X are skipped.
    QCOMPARE(g_modules.size(), 12);
}

void TestBaseTreeItem::messages()
{
    Open();
    // Errors come in traversal order, so Шкафы/Bad is logged before Odd.
    QCOMPARE(m_log->errors, QStringList({ "Шкафы/Bad - Тип папки неизвестен (3)", "Odd - Тип папки неизвестен (7)" }));
    QCOMPARE(m_log->warnings,
        QStringList({ "Шкафы/Glass - Картинка папки не является изображением PNG",
            "BaseTreeItem::LoadPrivateDirectory:Elements/Doors обнаружен флаг видимости дочерней папки, "
            "отличающийся от -1, папка всё равно будет скрыта." }));
}

void TestBaseTreeItem::mergeChildrenChangesOnlyTheLoadedTree()
{
    Open();
    ValDir* tables = m_modules->FindDir(QStringLiteral("Tables"));
    // Yields -100 when a child has no _dir.val, a value no comparison below expects.
    auto typeOf = [tables](const char* child) {
        const ValDir* dirVal = tables->FindDir(QLatin1String(child))->FindDir(QStringLiteral("_dir.val"));
        return dirVal ? dirVal->GetInt(QStringLiteral("type"), 0) : -100;
    };
    // Loading rewrote Dining from 0 to 1 and gave Side.module type 1, while the hidden Archive
    // keeps -1.
    QCOMPARE(typeOf("Dining"), 1);
    QCOMPARE(typeOf("Archive"), -1);
    QCOMPARE(typeOf("Side.module"), 1);
    // Grandchildren keep their types: only the direct children are merged.
    QCOMPARE(tables->FindDir(QStringLiteral("Dining"))
                 ->FindDir(QStringLiteral("Sub"))
                 ->FindDir(QStringLiteral("_dir.val"))
                 ->GetInt(QStringLiteral("type"), 0),
        0);
}

void TestBaseTreeItem::thumbnails()
{
    Open();
    const BaseTreeItem* cabinets = FindItem(m_item, QStringLiteral("Шкафы"));
    // Шкафы carries a real picture, so the pointer is set and the size is 40 by 30.
    QVERIFY(cabinets->GetThumbnail());
    QCOMPARE(cabinets->GetThumbnail()->size(), QSize(40, 30));
    // Not a PNG: a null picture, which the browser treats as none.
    const BaseTreeItem* glass = FindItem(m_item, QStringLiteral("Шкафы/Glass"));
    QVERIFY(glass->GetThumbnail());
    QVERIFY(glass->GetThumbnail()->isNull());
    // A folder with no _dir.val has no thumbnail at all, unlike Glass.
    QVERIFY(!FindItem(m_item, QStringLiteral("Шкафы/Plain"))->GetThumbnail());
}

// Material configurations load their module while the catalogue opens; the rest wait.
void TestBaseTreeItem::modulesLoadedAtOpen()
{
    ValDir* cabinets = m_modules->FindDir(QStringLiteral("Шкафы"));
    ValDir* wardrobe = cabinets->FindDir(QStringLiteral("Wardrobe.module"));
    // Wardrobe gets a configuration named "Standard", Dresser one named "DR@12" plus code and line
    // properties. Only Dresser's should load at open.
    AddConfig(wardrobe, QStringLiteral("Standard"), true);
    ValDir* dresser = cabinets->FindDir(QStringLiteral("Merged"))->FindDir(QStringLiteral("Dresser.module"));
    AddConfig(dresser, QStringLiteral("DR@12"), true);
    SetText(dresser->FindDir(QStringLiteral("Properties")), QStringLiteral("code"), QStringLiteral("DR-1"));
    SetText(dresser->FindDir(QStringLiteral("Properties")), QStringLiteral("line"), QStringLiteral("Спальня"));

    Open();
    const auto wardrobeModule = g_modules.value(QStringLiteral("Шкафы/Wardrobe.module"));
    const auto dresserModule = g_modules.value(QStringLiteral("Шкафы/Merged/Dresser.module"));
    // Wardrobe is classed as slots and stays unloaded, while Dresser is classed as materials and
    // is loaded during Open.
    QCOMPARE(wardrobeModule->PeekConfigKind(), Module::ConfigKind_Slots);
    QVERIFY(!wardrobeModule->IsLoaded());
    QCOMPARE(dresserModule->PeekConfigKind(), Module::ConfigKind_Materials);
    QVERIFY(dresserModule->IsLoaded());
    // The code property DR-1 becomes a key in both basic-item maps and the code path list, and the
    // line goes into g_lineNames.
    QCOMPARE(g_basicItems.value(QStringLiteral("DR-1")), dresserModule);
    QCOMPARE(g_basicItemsByKey.value(QStringLiteral("DR-1")), dresserModule);
    QCOMPARE(g_moduleCodePaths, QStringList { "DR-1" });
    QCOMPARE(g_lineNames, std::set<QString> { QStringLiteral("Спальня") });
    // One record per configuration: opening builds each configuration once.
    QCOMPARE(g_matConfigUsage.value(QStringLiteral("12")), QStringList { "DR (Спальня)" });
}

// Two entries of one path: the registry keeps the second and says so; the folder lists both and
// both stay usable, also after the registry lets go of the first.
void TestBaseTreeItem::duplicatePathKeepsBothModulesValid()
{
    ValDir* plain = m_modules->FindDir(QStringLiteral("Шкафы"))->FindDir(QStringLiteral("Plain"));
    // AddModule puts the new named Shelf.module in front of the old one, so it is listed first.
    SetText(AddModule(plain, QStringLiteral("Shelf.module"))->FindDir(QStringLiteral("Properties")),
        QStringLiteral("name"), QStringLiteral("Полка вторая"));

    Open();
    QCOMPARE(m_log->errors.count(QStringLiteral(
                 "Шкафы/Plain/Shelf.module - В каталоге уже есть модуль с этим путём; по пути будет найден последний")),
        1);
    const BaseTreeItem* item = FindItem(m_item, QStringLiteral("Шкафы/Plain"));
    QCOMPARE(item->GetModules().size(), 2);
    const std::shared_ptr<Module>& first = item->GetModules().at(0);
    const std::shared_ptr<Module>& second = item->GetModules().at(1);
    // The registry keeps the later entry, the old unnamed one, and logs the duplicate exactly
    // once.
    QCOMPARE(g_modules.value(QStringLiteral("Шкафы/Plain/Shelf.module")), second);
    // Only the folder item still holds the first module, yet it stays loaded and keeps its name.
    QCOMPARE(first.use_count(), 1);
    QCOMPARE(tvp::CatalogueText(first->GetName()), QStringLiteral("Полка вторая"));
    QCOMPARE(second->GetName(), QString());
    QVERIFY(first->IsLoaded());
}

// The tree loads without a widget; the items made over it create nothing and log nothing, and a
// second browser over the same tree lists the very same modules.
void TestBaseTreeItem::itemsOnlyMirrorTheLoadedTree()
{
    m_log = std::make_unique<LogCapture>();
    // Loading without a widget registers the modules and logs its messages once, here.
    std::shared_ptr<const CatalogueFolder> folders = CatalogueFolder::Load(m_modules);
    QVERIFY(!g_modules.isEmpty());
    for (const std::shared_ptr<Module>& module : std::as_const(g_modules))
        QCOMPARE(module->GetModulesFolder(), m_modules);
    const auto registered = g_modules;
    const QStringList messages = m_log->Marked();
    QVERIFY(!messages.isEmpty());

    QTreeWidget first;
    QTreeWidget second;
    // Two items over one loaded tree must add no module and log nothing more.
    auto* a = new BaseTreeItem(&first, folders);
    auto* b = new BaseTreeItem(&second, folders);
    QCOMPARE(g_modules, registered);
    QCOMPARE(m_log->Marked(), messages);

    // Recursively checks that both items point at the same folder node, show its caption, list the
    // same module objects and have one child item per child folder, in the same order.
    std::function<void(const CatalogueFolder&, BaseTreeItem*, BaseTreeItem*)> same
        = [&](const CatalogueFolder& folder, BaseTreeItem* x, BaseTreeItem* y) {
              QCOMPARE(&x->GetFolder(), &folder);
              QCOMPARE(&y->GetFolder(), &folder);
              QCOMPARE(x->GetCaption(), folder.GetCaption());
              QCOMPARE(x->GetModules(), y->GetModules());
              QCOMPARE(x->GetValDir(), folder.GetValDir());
              QCOMPARE(size_t(x->childCount()), folder.GetChildren().size());
              for (int i = 0; i < x->childCount(); ++i) {
                  same(*folder.GetChildren().at(size_t(i)), static_cast<BaseTreeItem*>(x->child(i)),
                      static_cast<BaseTreeItem*>(y->child(i)));
              }
          };
    same(*folders, a, b);
    QCOMPARE(ChildCaptions(a), QStringList({ "Шкафы и витрины", "Столы" }));
    // The items keep the tree alive after its loader lets go of it.
    const std::weak_ptr<const CatalogueFolder> kept = folders;
    // After the loader's pointer is dropped, the items still own the tree. Clearing both widgets
    // deletes the last items and frees it.
    folders.reset();
    QVERIFY(!kept.expired());
    first.clear();
    second.clear();
    QVERIFY(kept.expired());
}

// Runs every private slot in declaration order, with init and cleanup around each case.
QTEST_MAIN(TestBaseTreeItem)
#include "test_base_tree_item.moc"
