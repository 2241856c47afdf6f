/*
 * Tests the entries the module browser shows for folders, modules and configurations, and
 * FillExploreItems and FillConfigItems, which add such entries to a QListWidget and a six-column
 * QTreeWidget. init builds an in-memory catalogue with three folders and, under Cabinets, seven
 * modules, one for each case the entries tell apart, then builds a BaseTreeItem tree over it. Each
 * test fills m_table and m_list, which cleanup frees before the catalogue. Helpers compare
 * pictures premultiplied, work out the expected open mark pixel by pixel, and tell items apart by
 * dynamic cast alone, since every item keeps type 0. A translator that prefixes every text with
 * "T:" shows which shown texts pass through translation.
 */
#include "base_tree_item.h"
#include "catalogue_fixture.h"
#include "demo_content.h"
#include "module.h"
#include "module_config.h"
#include "module_items.h"

#include <QDir>
#include <QIcon>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QTreeWidget>

#include <functional>
#include <memory>

using fixture::AddConfig;
using fixture::AddModule;
using fixture::AddTypedFolder;
using fixture::ImageBytes;
using fixture::SetText;

namespace {

// Keys into g_modules, made of the folder name, a slash and the module file name.
const QString WardrobePath = QStringLiteral("Cabinets/Шкаф.module");
const QString DoorPath = QStringLiteral("Cabinets/Door.module");
const QString SinglePath = QStringLiteral("Cabinets/Single.module");
const QString NamelessPath = QStringLiteral("Cabinets/Nameless.module");
const QString MixedPath = QStringLiteral("Cabinets/Mixed.module");
const QString BarePath = QStringLiteral("Cabinets/Bare.module");
const QString NoBasicPath = QStringLiteral("Cabinets/NoBasic.module");
// Source file name used to count the soft checks the item classes record.
const char* const ItemsSource = "module_items.cpp";

// Marks every text that passes through the translation function, so a test sees which texts went
// through it and which were shown as stored.
class MarkingTranslator : public QTranslator
{
public:
    // Ignores the context and plural count and answers every text, so no text falls through
    // untranslated.
    QString translate(const char*, const char* sourceText, const char* = nullptr, int = -1) const override
    {
        return QStringLiteral("T:") + QString::fromUtf8(sourceText);
    }
    // Reports itself as not empty, although it has no file loaded.
    bool isEmpty() const override { return false; }
};

// Installed for one scope.
class TranslatorScope
{
public:
    // The translator is installed only for this object's lifetime, so later tests see stored texts
    // again.
    TranslatorScope() { QCoreApplication::installTranslator(&m_translator); }
    ~TranslatorScope() { QCoreApplication::removeTranslator(&m_translator); }

private:
    MarkingTranslator m_translator;
};

// The picture of a decoration at its own size; null unless it is an icon, since the views draw
// a pixmap at its own size whatever their icon size.
QImage IconImage(const QVariant& decoration)
{
    // Anything but an icon, such as a plain pixmap, gives a null image, which fails the picture
    // comparisons.
    if (decoration.userType() != QMetaType::QIcon)
        return QImage();
    const QIcon icon = decoration.value<QIcon>();
    const QList<QSize> sizes = icon.availableSizes();
    // Takes the icon at the first size it was given; an icon with no sizes gives a null image.
    return sizes.isEmpty() ? QImage() : icon.pixmap(sizes.first()).toImage();
}

QImage Icon(const QListWidgetItem* item)
{
    return IconImage(item->data(Qt::DecorationRole));
}

QImage Icon(const QTreeWidgetItem* item, int column)
{
    return IconImage(item->data(column, Qt::DecorationRole));
}

QImage Resource(const char* name)
{
    // Converted to ARGB32 so that resource pictures and drawn pictures are compared in a single
    // format.
    return QImage(QStringLiteral(":/icons/images/") + QLatin1String(name)).convertToFormat(QImage::Format_ARGB32);
}

// The picture with the opaque pixels of the mark copied onto it at (x, y), worked out pixel by
// pixel; the mark has only opaque and clear pixels.
QImage Marked(const QImage& picture, int x, int y)
{
    // The same resource GetOpenMarkPixmap is checked against in sharedIcons.
    const QImage mark = Resource("fileopen.png");
    QImage result = picture.convertToFormat(QImage::Format_ARGB32);
    for (int j = 0; j < mark.height(); ++j) {
        for (int i = 0; i < mark.width(); ++i) {
            const QRgb p = mark.pixel(i, j);
            // Pixels that fall outside the picture are dropped, as happens for the offset of -1 in
            // openMarkPosition.
            if (qAlpha(p) == 255 && result.rect().contains(x + i, y + j))
                result.setPixel(x + i, y + j, p);
        }
    }
    return result;
}

// Compared premultiplied: a pixmap keeps no colour under a clear pixel.
bool SameImage(const QImage& a, const QImage& b)
{
    // With premultiplied alpha, clear pixels compare equal whatever colour they store.
    return a.convertToFormat(QImage::Format_ARGB32_Premultiplied)
        == b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage PhotoOf(ModuleConfig* config)
{
    // Used only for configurations known to have a photo, since the pointer is used unchecked.
    return config->GetPhoto()->toImage();
}

template <class T, class Item>
bool Is(Item* item)
{
    // dynamic_cast needs a polymorphic type; QListWidgetItem and QTreeWidgetItem both have virtual
    // destructors.
    return dynamic_cast<T*>(item) != nullptr;
}

// Which of the three plain bases an item has, by dynamic cast only.
template <class Item>
QString KindOf(Item* item)
{
    QStringList kinds;
    if (Is<ModuleItem>(item))
        kinds << QStringLiteral("module");
    if (Is<ModuleConfigItem>(item))
        kinds << QStringLiteral("config");
    if (Is<ModulesDirItem>(item))
        kinds << QStringLiteral("folder");
    // Several bases join with '+', so expecting "folder" also proves the item has neither of the
    // other two bases.
    return kinds.join(QLatin1Char('+'));
}

// The object an item stands for.
template <class Item>
const void* TargetOf(Item* item)
{
    // The first matching base decides; an item with none of the three, such as CustomMaterialItem,
    // gives null.
    if (auto* m = dynamic_cast<ModuleItem*>(item))
        return m->m_module;
    if (auto* c = dynamic_cast<ModuleConfigItem*>(item))
        return c->m_moduleConfig;
    if (auto* f = dynamic_cast<ModulesDirItem*>(item))
        return f->m_folder;
    return nullptr;
}

BaseTreeItem* ChildFolder(BaseTreeItem* parent, const QString& name)
{
    // Matches on the ValDir name, not the caption, and skips children without a folder.
    for (int i = 0; i < parent->childCount(); ++i) {
        auto* child = static_cast<BaseTreeItem*>(parent->child(i));
        if (child->GetValDir() && child->GetValDir()->GetName() == name)
            return child;
    }
    return nullptr;
}

ValDir* AddPhoto(ValDir* config, const QColor& colour)
{
    // A single-colour 100 x 100 PNG with its format stated, enough for HasPhoto and a preview.
    config->SetBinary(QStringLiteral("image"), ImageBytes(100, 100, colour));
    SetText(config, QStringLiteral("imageFormat"), QStringLiteral("PNG"));
    return config;
}

void SetProperties(ValDir* entry, const QString& descr, float width, float height, float depth)
{
    // Writes into the entry's Properties folder, which must already exist.
    ValDir* properties = entry->FindDir(QStringLiteral("Properties"));
    SetText(properties, QStringLiteral("descr"), descr);
    properties->SetFloat(QStringLiteral("width"), width);
    properties->SetFloat(QStringLiteral("height"), height);
    properties->SetFloat(QStringLiteral("depth"), depth);
}

} // namespace

class TestModuleItems : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void sharedIcons();
    void openMarkPosition_data();
    void openMarkPosition();

    void moduleItems();
    void configItemTexts_data();
    void configItemTexts();
    void configItemIcons();
    void folderItems_data();
    void folderItems();
    void textsGoThroughTranslationWhereShown();
    void customMaterialItem();

    void fillExploreItems();
    void fillExploreItemsAddsWithoutClearing();
    void fillConfigItems();
    void moduleWithoutBasicConfiguration();
    void nullPointers_data();
    void nullPointers();
    void deletingItemsLeavesTheCatalogue();

    void demoCatalogue();

private:
    // Gives a null pointer for a path that is not registered.
    std::shared_ptr<Module> ModuleAt(const QString& path) { return g_modules.value(path); }
    ModuleConfig* ConfigNamed(const QString& path, const QString& folder);

    // Made current in initTestCase, so that soft-check records are written inside it.
    QTemporaryDir m_dir;
    std::unique_ptr<ValDir> m_root;
    // Owns the BaseTreeItem tree; m_rootItem and m_cabinets only point into it.
    std::unique_ptr<QTreeWidget> m_tree;
    BaseTreeItem* m_rootItem = nullptr;
    BaseTreeItem* m_cabinets = nullptr;
    // Six columns: the picture, the code or caption, the name, then width, height and depth.
    std::unique_ptr<QTreeWidget> m_table;
    // Holds the list entries; freeing it also deletes every item in it.
    std::unique_ptr<QListWidget> m_list;
};

void TestModuleItems::initTestCase()
{
    // Stops the run before any soft-check record is written if no temporary folder could be made.
    QVERIFY(m_dir.isValid());
    // Soft-check records go to the current folder.
    QDir::setCurrent(m_dir.path());
}

// modules/Cabinets (with a thumbnail) holds one module of each kind the browser tells apart;
// modules/Empty has no thumbnail and modules/Broken one that is not a picture.
void TestModuleItems::init()
{
    // Clears the module registry and the usage records, so g_modules holds only this catalogue.
    fixture::ResetProgramState();
    m_root = std::make_unique<ValDir>(nullptr, QStringLiteral("/"));
    ValDir* modules = m_root->NewDir(QStringLiteral("modules"));
    // Entries go in front of their siblings: the last added comes first.
    AddTypedFolder(modules, QStringLiteral("Broken"), FolderType_Plain, QStringLiteral("Сломанная"))
        ->FindDir(QStringLiteral("_dir.val"))
        ->SetBinary(QStringLiteral("thumbnail.png"), QByteArray("not a picture"));
    // No caption, so the caption falls back to the folder name "Empty".
    AddTypedFolder(modules, QStringLiteral("Empty"), FolderType_Plain);
    ValDir* cabinets = AddTypedFolder(modules, QStringLiteral("Cabinets"), FolderType_Plain, QStringLiteral("Шкафы"));
    cabinets->FindDir(QStringLiteral("_dir.val"))
        ->SetBinary(QStringLiteral("thumbnail.png"), ImageBytes(150, 150, QColor(200, 20, 20)));

    // No configuration at all: no basic one either.
    AddModule(cabinets, QStringLiteral("Bare.module"), QString(), QString(), QStringLiteral("Голый"));

    // Two configurations, neither of them basic.
    ValDir* noBasic = AddModule(cabinets, QStringLiteral("NoBasic.module"), QString(), QString(), QStringLiteral("Без основной"));
    // "basic" names a folder, Missing, that neither configuration has.
    AddConfig(noBasic, QStringLiteral("B"));
    AddConfig(noBasic, QStringLiteral("A"));
    SetText(noBasic->FindDir(QStringLiteral("Config")), QStringLiteral("basic"), QStringLiteral("Missing"));

    // Both kinds of configuration names: kind 0.
    ValDir* mixed = AddModule(cabinets, QStringLiteral("Mixed.module"), QStringLiteral("СМ-1"), QString(), QStringLiteral("Смесь"));
    // The true argument marks the configuration the module names as basic.
    AddConfig(mixed, QStringLiteral("Plain"), true);
    // A colour name next to a slot name makes the module kind 0, which shows folder names whole.
    AddConfig(mixed, QStringLiteral("Угол@12"));

    // No name is given, so the entries fall back to the file name without ".module".
    ValDir* nameless = AddModule(cabinets, QStringLiteral("Nameless.module"), QStringLiteral("Б-2"));
    AddConfig(nameless, QStringLiteral("Second"));
    AddConfig(nameless, QStringLiteral("First"), true);

    ValDir* single = AddModule(cabinets, QStringLiteral("Single.module"), QString(), QString(), QStringLiteral("Один"));
    // A single configuration: the module is shown as its basic configuration's entry, with that
    // configuration's photo.
    AddPhoto(AddConfig(single, QStringLiteral("Единственная"), true), QColor(20, 200, 20));

    // A basic item: colour configurations, kind 2.
    ValDir* door = AddModule(cabinets, QStringLiteral("Door.module"), QStringLiteral("Д-01"), QStringLiteral("Гостиная"),
        QStringLiteral("Дверь"));
    // Door's description and dimensions, which its configuration rows also show.
    SetProperties(door, QStringLiteral("Дверь шкафа"), 397.0f, 1598.0f, 50.0f);
    AddConfig(door, QStringLiteral("Д-01@14"));
    // The basic colour configuration carries the photo; the other, "Д-01@14", has none.
    AddPhoto(AddConfig(door, QStringLiteral("Д-01@12"), true), QColor(20, 20, 200));

    ValDir* wardrobe = AddModule(cabinets, QStringLiteral("Шкаф.module"), QStringLiteral("Ш-1"), QStringLiteral("Гостиная"),
        QStringLiteral("Шкаф двухдверный"));
    // 0.5 and 1234567 test QString::number formatting: "0.5" and, with six significant digits,
    // "1.23457e+06".
    SetProperties(wardrobe, QStringLiteral("Шкаф для одежды"), 600.0f, 0.5f, 1234567.0f);
    // userName replaces the folder name "Bare" in the list.
    fixture::SetText(AddConfig(wardrobe, QStringLiteral("Bare")), QStringLiteral("userName"), QStringLiteral("Без полок"));
    AddPhoto(AddConfig(wardrobe, QStringLiteral("Standard"), true), QColor(240, 200, 40));

    // Gives every module entry a unit box; only children ending in ".module" are modules.
    for (ValDir* entry = cabinets->GetFirstChildDir(); entry; entry = entry->GetNextSiblingDir()) {
        if (entry->GetName().endsWith(QLatin1String(".module")))
            fixture::SetBox(entry, Box(Vec3(0.0f), Vec3(1.0f)));
    }
    {
        // Keeps whatever building the tree logs out of the test output.
        LogCapture quiet;
        m_tree = std::make_unique<QTreeWidget>();
        m_rootItem = new BaseTreeItem(m_tree.get(), modules);
    }
    // Found by folder name; the caption shown is different.
    m_cabinets = ChildFolder(m_rootItem, QStringLiteral("Cabinets"));
    QVERIFY(m_cabinets);
    m_table = std::make_unique<QTreeWidget>();
    m_table->setColumnCount(6);
    m_list = std::make_unique<QListWidget>();
}

void TestModuleItems::cleanup()
{
    // Items go first, while the modules and folders they point to still exist; the catalogue goes
    // last.
    m_list.reset();
    m_table.reset();
    m_tree.reset();
    m_rootItem = m_cabinets = nullptr;
    fixture::ResetProgramState();
    m_root.reset();
}

ModuleConfig* TestModuleItems::ConfigNamed(const QString& path, const QString& folder)
{
    // Returns null when no configuration folder has that name.
    for (const std::shared_ptr<ModuleConfig>& config : ModuleAt(path)->GetConfigs()) {
        if (config->GetValDir()->GetName() == folder)
            return config.get();
    }
    return nullptr;
}

// The four pictures exist once made, the spacer is a white 10 x 150 strip, and the default icon
// and the previews never carry the open mark, however many module items were made over them.
void TestModuleItems::sharedIcons()
{
    // Must run before the pixmap getters, which give the pictures it made.
    ModuleItem::InitIcons();
    QVERIFY(SameImage(ModuleItem::GetOpenMarkPixmap().toImage(), Resource("fileopen.png")));
    QCOMPARE(ModuleItem::GetOpenMarkPixmap().size(), QSize(32, 32));
    QVERIFY(SameImage(ModuleItem::GetDefaultModulePixmap().toImage(), Resource("def_module_icon.png")));
    QCOMPARE(ModuleItem::GetDefaultModulePixmap().size(), QSize(150, 150));
    QVERIFY(SameImage(ModuleItem::GetFolderPixmap().toImage(), Resource("folder.png")));
    // Dropping alpha leaves plain colours, so every pixel must be pure white.
    const QImage spacer = ModuleItem::GetSpacerPixmap().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(spacer.size(), QSize(10, 150));
    for (int y = 0; y < spacer.height(); ++y) {
        for (int x = 0; x < spacer.width(); ++x)
            QCOMPARE(QColor(spacer.pixel(x, y)), QColor(Qt::white));
    }

    LogCapture log;
    ModuleConfig* standard = ConfigNamed(WardrobePath, QStringLiteral("Standard"));
    const QImage photo = PhotoOf(standard);
    // Building items twice over each module must leave the shared pictures unmarked: the mark goes
    // on copies.
    for (int i = 0; i < 2; ++i) {
        new ModuleListItem(m_list.get(), ModuleAt(WardrobePath).get());
        new ModuleTreeItem(m_table.get(), ModuleAt(NoBasicPath).get());
    }
    QVERIFY(SameImage(ModuleItem::GetDefaultModulePixmap().toImage(), Resource("def_module_icon.png")));
    QVERIFY(SameImage(PhotoOf(standard), photo));
}

void TestModuleItems::openMarkPosition_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("at");
    // (150 - 32) / 2 = 59 for the 150-pixel preview and the 32-pixel mark.
    QTest::newRow("preview 150: centred at 59") << 150 << 59;
    // (65 - 32) / 2 = 16.5 is placed at 16.
    QTest::newRow("odd difference rounds down") << 65 << 16;
    // (31 - 32) / 2 = -0.5 is placed at -1, toward minus infinity rather than zero, so the mark
    // overhangs by one pixel and Marked drops that row and column.
    QTest::newRow("negative odd difference rounds down") << 31 << -1;
    // A picture the size of the mark is covered from its corner.
    QTest::newRow("same size") << 32 << 0;
}

void TestModuleItems::openMarkPosition()
{
    QFETCH(int, side);
    QFETCH(int, at);
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::white);
    const QImage before = pixmap.toImage();
    // Marks the pixmap in place; the expected picture is built from the copy taken before.
    ModuleItem::AddOpenMark(pixmap);
    QVERIFY(SameImage(pixmap.toImage(), Marked(before, at, at)));
}

// A module item: the basic configuration's preview (or the default icon) with the open mark, the
// name, the name as tool tip; the row adds code, name and the dimensions as numbers.
void TestModuleItems::moduleItems()
{
    Module* wardrobe = ModuleAt(WardrobePath).get();
    const QImage photo = PhotoOf(ConfigNamed(WardrobePath, QStringLiteral("Standard")));
    auto* listItem = new ModuleListItem(m_list.get(), wardrobe);
    auto* treeItem = new ModuleTreeItem(m_table.get(), wardrobe);

    QCOMPARE(listItem->text(), QStringLiteral("Шкаф двухдверный"));
    QCOMPARE(listItem->toolTip(), QStringLiteral("Шкаф двухдверный"));
    // The basic configuration's photo with the mark centred, as in openMarkPosition.
    QVERIFY(SameImage(Icon(listItem), Marked(photo, 59, 59)));
    // Item types stay at the plain base type; entries are told apart by class only.
    QCOMPARE(listItem->type(), int(QListWidgetItem::Type));
    QCOMPARE(listItem->listWidget(), m_list.get());

    // Column 0 has no text, and the dimensions use QString::number's default format: 600, 0.5,
    // 1.23457e+06.
    const QStringList texts { QString(), QStringLiteral("Ш-1"), QStringLiteral("Шкаф двухдверный"), QStringLiteral("600"),
        QStringLiteral("0.5"), QStringLiteral("1.23457e+06") };
    for (int column = 0; column < 6; ++column) {
        QCOMPARE(treeItem->text(column), texts.at(column));
        // Every column's tool tip is the description, whereas the list entry's tool tip is the
        // name.
        QCOMPARE(treeItem->toolTip(column), QStringLiteral("Шкаф для одежды"));
        // Columns 1 to 5 carry the spacer picture, and column 0 the preview.
        if (column > 0)
            QVERIFY(SameImage(Icon(treeItem, column), ModuleItem::GetSpacerPixmap().toImage()));
    }
    QVERIFY(SameImage(Icon(treeItem, 0), Marked(photo, 59, 59)));
    QCOMPARE(treeItem->type(), int(QTreeWidgetItem::Type));
    QCOMPARE(treeItem->treeWidget(), m_table.get());

    // Without a name the row and the list entry show the file name.
    auto* nameless = new ModuleTreeItem(m_table.get(), ModuleAt(NamelessPath).get());
    // The fallback is the file name without ".module"; the code still shows.
    QCOMPARE(nameless->text(2), QStringLiteral("Nameless"));
    QCOMPARE(nameless->text(1), QStringLiteral("Б-2"));
    QVERIFY(SameImage(Icon(nameless, 0), Marked(Resource("def_module_icon.png"), 59, 59)));
    // An item may be built with no list widget.
    QCOMPARE(ModuleListItem(nullptr, ModuleAt(NamelessPath).get()).text(), QStringLiteral("Nameless"));
}

void TestModuleItems::configItemTexts_data()
{
    QTest::addColumn<QString>("modulePath");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("text");
    // A slot configuration shows its folder name.
    QTest::newRow("slot configuration: folder name") << WardrobePath << "Standard" << "Standard";
    QTest::newRow("slot configuration: its user name") << WardrobePath << "Bare" << "Без полок";
    // A colour configuration shows the module's code, not its folder name or colour.
    QTest::newRow("colour configuration: the module's code") << DoorPath << "Д-01@14" << "Д-01";
    // In a kind 0 module the folder name is shown whole, '@' and all.
    QTest::newRow("kind 0: whole folder name with @") << MixedPath << "Угол@12" << "Угол@12";
    QTest::newRow("kind 0: slot configuration") << MixedPath << "Plain" << "Plain";
}

// The list text depends on the module's kind; the row shows the module's name without the file
// name fallback, its dimensions and its description.
void TestModuleItems::configItemTexts()
{
    QFETCH(QString, modulePath);
    QFETCH(QString, folder);
    QFETCH(QString, text);
    ModuleConfig* config = ConfigNamed(modulePath, folder);
    QVERIFY(config);
    Module* module = ModuleAt(modulePath).get();
    auto* listItem = new ModuleConfigListItem(m_list.get(), config);
    auto* treeItem = new ModuleConfigTreeItem(m_table.get(), config);
    QCOMPARE(listItem->text(), text);
    // The tool tip is the module's name through CatalogueText, in the same form the translation
    // test checks.
    QCOMPARE(listItem->toolTip(), tvp::CatalogueText(module->GetName()));
    // Column 0 carries the picture only.
    QCOMPARE(treeItem->text(0), QString());
    QCOMPARE(treeItem->text(1), text);
    QCOMPARE(treeItem->text(2), tvp::CatalogueText(module->GetName()));
    // Width, height and depth are the module's and are formatted like a module row.
    QCOMPARE(treeItem->text(3), QString::number(double(module->GetWidth())));
    QCOMPARE(treeItem->text(4), QString::number(double(module->GetHeight())));
    QCOMPARE(treeItem->text(5), QString::number(double(module->GetDepth())));
    for (int column = 0; column < 6; ++column)
        QCOMPARE(treeItem->toolTip(column), tvp::CatalogueText(module->GetDescr()));
    for (int column = 1; column < 6; ++column)
        QVERIFY(SameImage(Icon(treeItem, column), ModuleItem::GetSpacerPixmap().toImage()));
}

// A configuration shows its own preview, unmarked, or the default icon.
void TestModuleItems::configItemIcons()
{
    ModuleConfig* withPhoto = ConfigNamed(DoorPath, QStringLiteral("Д-01@12"));
    ModuleConfig* withoutPhoto = ConfigNamed(DoorPath, QStringLiteral("Д-01@14"));
    QVERIFY(withPhoto->HasPhoto());
    QVERIFY(!withoutPhoto->HasPhoto());
    // A configuration's own preview carries no open mark, unlike a module item's.
    QVERIFY(SameImage(Icon(new ModuleConfigListItem(m_list.get(), withPhoto)), PhotoOf(withPhoto)));
    QVERIFY(SameImage(Icon(new ModuleConfigTreeItem(m_table.get(), withPhoto), 0), PhotoOf(withPhoto)));
    // Without a photo the default icon is shown unmarked.
    QVERIFY(SameImage(Icon(new ModuleConfigListItem(m_list.get(), withoutPhoto)), Resource("def_module_icon.png")));
    QVERIFY(SameImage(Icon(new ModuleConfigTreeItem(m_table.get(), withoutPhoto), 0), Resource("def_module_icon.png")));
}

void TestModuleItems::folderItems_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("icon");
    // A readable thumbnail is shown, and the caption is the translated folder label.
    QTest::newRow("thumbnail") << "Cabinets" << "Шкафы" << "thumbnail";
    // Without a thumbnail the folder falls back to folder.png and to its folder name as caption.
    QTest::newRow("no thumbnail: the tree's folder picture") << "Empty" << "Empty" << "folder";
    // A thumbnail that is not a picture also falls back to folder.png but keeps its caption.
    QTest::newRow("unreadable thumbnail: the browser's folder icon") << "Broken" << "Сломанная" << "folder";
}

void TestModuleItems::folderItems()
{
    QFETCH(QString, folder);
    QFETCH(QString, caption);
    QFETCH(QString, icon);
    BaseTreeItem* item = ChildFolder(m_rootItem, folder);
    QVERIFY(item);
    const QImage expected
        = icon == QLatin1String("thumbnail") ? item->GetThumbnail()->toImage() : Resource("folder.png");
    // Keeps the check from passing by comparing two null images.
    QVERIFY(!expected.isNull());

    auto* listItem = new ModulesDirListItem(m_list.get(), item);
    QCOMPARE(listItem->text(), caption);
    QCOMPARE(listItem->toolTip(), caption);
    QVERIFY(SameImage(Icon(listItem), expected));

    auto* treeItem = new ModulesDirTreeItem(m_table.get(), item);
    QVERIFY(SameImage(Icon(treeItem, 0), expected));
    QCOMPARE(treeItem->text(0), QString());
    QCOMPARE(treeItem->text(1), caption);
    for (int column = 0; column < 6; ++column)
        QCOMPARE(treeItem->toolTip(column), caption);
    for (int column = 1; column < 6; ++column)
        QVERIFY(SameImage(Icon(treeItem, column), ModuleItem::GetSpacerPixmap().toImage()));
    // Folder rows leave the name and dimension columns blank.
    for (int column = 2; column < 6; ++column)
        QCOMPARE(treeItem->text(column), QString());
}

// Catalogue texts are translated where they are shown; configuration folder names and the
// fallback file name are shown as stored.
void TestModuleItems::textsGoThroughTranslationWhereShown()
{
    // Loaded first: a translated "basic" would match no configuration.
    {
        // Loading may log; those messages are kept out of the output.
        LogCapture quiet;
        for (const std::shared_ptr<Module>& module : m_cabinets->GetModules())
            module->EnsureLoaded();
    }
    // From here on every text that goes through translation is prefixed with "T:".
    TranslatorScope translator;
    auto* wardrobe = new ModuleListItem(m_list.get(), ModuleAt(WardrobePath).get());
    QCOMPARE(wardrobe->text(), QStringLiteral("T:Шкаф двухдверный"));
    QCOMPARE(wardrobe->toolTip(), QStringLiteral("T:Шкаф двухдверный"));

    auto* row = new ModuleTreeItem(m_table.get(), ModuleAt(WardrobePath).get());
    QCOMPARE(row->text(1), QStringLiteral("T:Ш-1"));
    QCOMPARE(row->text(2), QStringLiteral("T:Шкаф двухдверный"));
    QCOMPARE(row->toolTip(4), QStringLiteral("T:Шкаф для одежды"));
    // The file-name fallback is shown as stored, even with the translator on.
    QCOMPARE((new ModuleTreeItem(m_table.get(), ModuleAt(NamelessPath).get()))->text(2), QStringLiteral("Nameless"));

    // A folder name is shown untranslated, while the userName on "Bare" is translated.
    QCOMPARE((new ModuleConfigListItem(m_list.get(), ConfigNamed(WardrobePath, QStringLiteral("Standard"))))->text(),
        QStringLiteral("Standard"));
    QCOMPARE((new ModuleConfigListItem(m_list.get(), ConfigNamed(WardrobePath, QStringLiteral("Bare"))))->text(),
        QStringLiteral("T:Без полок"));
    // A kind 0 folder name stays as stored, while a colour configuration's code is translated.
    QCOMPARE((new ModuleConfigListItem(m_list.get(), ConfigNamed(MixedPath, QStringLiteral("Угол@12"))))->text(),
        QStringLiteral("Угол@12"));
    QCOMPARE((new ModuleConfigListItem(m_list.get(), ConfigNamed(DoorPath, QStringLiteral("Д-01@14"))))->text(),
        QStringLiteral("T:Д-01"));
    // The custom material caption goes through translation; a null configuration is allowed.
    QCOMPARE((new CustomMaterialItem(m_list.get(), nullptr))->text(), QStringLiteral("T:Текущий"));
}

void TestModuleItems::customMaterialItem()
{
    // On the stack: the item points at it but must not own it.
    ValDir saved(nullptr, QStringLiteral("Config"));
    auto* item = new CustomMaterialItem(m_list.get(), &saved);
    QCOMPARE(item->text(), QStringLiteral("Текущий"));
    QCOMPARE(item->m_config, &saved);
    QCOMPARE(item->type(), int(QListWidgetItem::Type));
    QVERIFY(SameImage(Icon(item), Resource("def_module_icon.png")));
    // Cast to the base first, so the dynamic cast starts from QListWidgetItem, as it does for
    // items read from the list.
    QVERIFY(!Is<ModuleConfigItem>(static_cast<QListWidgetItem*>(item)));
    // takeItem hands the item back for deleting; the saved folder must come through unchanged.
    delete m_list->takeItem(0);
    QCOMPARE(saved.GetName(), QStringLiteral("Config"));
}

// Folder items first, in the tree's order; then per module, in the folder's order, a module item
// when it opens into two or more slot configurations, else the items of its basic configuration.
// Every entry stands in both widgets, told apart by dynamic cast.
void TestModuleItems::fillExploreItems()
{
    LogCapture log;
    // The root holds three folders and no modules, so only folder entries appear.
    FillExploreItems(m_rootItem, m_table.get(), m_list.get());
    QCOMPARE(m_list->count(), 3);
    QCOMPARE(m_table->topLevelItemCount(), 3);
    for (int i = 0; i < 3; ++i) {
        // The tree's own child order is the order the entries must follow.
        const void* folder = dynamic_cast<BaseTreeItem*>(m_rootItem->child(i));
        QCOMPARE(KindOf(m_list->item(i)), QStringLiteral("folder"));
        QCOMPARE(KindOf(m_table->topLevelItem(i)), QStringLiteral("folder"));
        QVERIFY(folder);
        QCOMPARE(TargetOf(m_list->item(i)), folder);
        QCOMPARE(TargetOf(m_table->topLevelItem(i)), folder);
    }

    m_list->clear();
    m_table->clear();
    FillExploreItems(m_cabinets, m_table.get(), m_list.get());
    struct Expected
    {
        QString path;
        QString kind;
        const void* target;
        QString text;
    };
    QList<Expected> expected;
    // The expectation follows the folder's own module order, the order the entries must keep.
    for (const std::shared_ptr<Module>& module : m_cabinets->GetModules()) {
        const QString path = module->PeekPath();
        // These four open into their configurations: two slot ones each, a kind 0 mix, and two
        // with no basic.
        if (path == WardrobePath || path == NamelessPath || path == MixedPath || path == NoBasicPath) {
            const QString name = tvp::CatalogueText(module->GetName());
            // Name through CatalogueText, falling back to the file name when it is empty, as
            // moduleItems shows.
            expected.append({ path, QStringLiteral("module"), module.get(), name.isEmpty() ? module->GetFileName() : name });
        } else {
            // The other three show their basic configuration's entry; Bare has none, so its target
            // is null and its text empty.
            ModuleConfig* basic = module->GetBasicConfig();
            QString text;
            if (path == DoorPath)
                text = QStringLiteral("Д-01");
            else if (path == SinglePath)
                text = QStringLiteral("Единственная");
            expected.append({ path, QStringLiteral("config"), basic, text });
        }
    }
    // All seven modules under Cabinets give one entry each.
    QCOMPARE(expected.size(), 7);
    QCOMPARE(m_list->count(), expected.size());
    QCOMPARE(m_table->topLevelItemCount(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const Expected& e = expected.at(i);
        QListWidgetItem* listItem = m_list->item(i);
        QTreeWidgetItem* treeItem = m_table->topLevelItem(i);
        QVERIFY2(KindOf(listItem) == e.kind, qPrintable(e.path));
        QVERIFY2(KindOf(treeItem) == e.kind, qPrintable(e.path));
        QCOMPARE(TargetOf(listItem), e.target);
        QCOMPARE(TargetOf(treeItem), e.target);
        // Every entry keeps type 0, so only dynamic casts tell them apart.
        QCOMPARE(listItem->type(), 0);
        QCOMPARE(treeItem->type(), 0);
        QCOMPARE(listItem->text(), e.text);
        // The list and table items of one entry are of the matching classes.
        QCOMPARE(Is<ModuleListItem>(listItem), Is<ModuleTreeItem>(treeItem));
        QCOMPARE(Is<ModuleConfigListItem>(listItem), Is<ModuleConfigTreeItem>(treeItem));
    }
    // Showing the folder loaded every module in it.
    for (const std::shared_ptr<Module>& module : m_cabinets->GetModules())
        QVERIFY(module->IsLoaded());
}

void TestModuleItems::fillExploreItemsAddsWithoutClearing()
{
    LogCapture log;
    // Sorting off, so entries stay in the order they are added.
    m_list->setSortingEnabled(false);
    // An item added beforehand, which must survive both fills.
    new QListWidgetItem(QStringLiteral("ранее"), m_list.get());
    FillExploreItems(m_cabinets, m_table.get(), m_list.get());
    // Entries added by one fill, not counting the earlier item.
    const int once = m_list->count() - 1;
    FillExploreItems(m_cabinets, m_table.get(), m_list.get());
    QCOMPARE(m_list->count(), 1 + 2 * once);
    QCOMPARE(m_table->topLevelItemCount(), 2 * once);
    QCOMPARE(m_list->item(0)->text(), QStringLiteral("ранее"));
    for (int i = 0; i < once; ++i) {
        // The second fill repeats the first entry for entry, with the same targets and texts.
        QCOMPARE(TargetOf(m_list->item(1 + i)), TargetOf(m_list->item(1 + once + i)));
        QCOMPARE(m_list->item(1 + i)->text(), m_list->item(1 + once + i)->text());
    }

    // Either widget may be left out.
    m_list->clear();
    // A null table is allowed; the list still gets every entry.
    FillExploreItems(m_cabinets, nullptr, m_list.get());
    QCOMPARE(m_list->count(), once);
}

// One configuration item per configuration, in the module's order; nothing for a module never
// loaded (and the listing does not load it), the kept configurations for one unloaded again.
void TestModuleItems::fillConfigItems()
{
    Module* wardrobe = ModuleAt(WardrobePath).get();
    QVERIFY(!wardrobe->IsLoaded());
    // A module never loaded lists nothing, and the listing must not load it.
    FillConfigItems(wardrobe, m_table.get(), m_list.get());
    QCOMPARE(m_list->count(), 0);
    QCOMPARE(m_table->topLevelItemCount(), 0);
    QVERIFY(!wardrobe->IsLoaded());

    wardrobe->EnsureLoaded();
    FillConfigItems(wardrobe, m_table.get(), m_list.get());
    const QList<std::shared_ptr<ModuleConfig>>& configs = wardrobe->GetConfigs();
    // Bare and Standard.
    QCOMPARE(configs.size(), 2);
    QCOMPARE(m_list->count(), 2);
    QCOMPARE(m_table->topLevelItemCount(), 2);
    for (int i = 0; i < configs.size(); ++i) {
        QVERIFY(Is<ModuleConfigListItem>(m_list->item(i)));
        QVERIFY(Is<ModuleConfigTreeItem>(m_table->topLevelItem(i)));
        QCOMPARE(TargetOf(m_list->item(i)), static_cast<const void*>(configs.at(i).get()));
        QCOMPARE(TargetOf(m_table->topLevelItem(i)), static_cast<const void*>(configs.at(i).get()));
        const ValDir* folder = configs.at(i)->GetValDir();
        QCOMPARE(m_list->item(i)->text(),
            folder->GetName() == QLatin1String("Bare") ? QStringLiteral("Без полок") : folder->GetName());
    }

    // A second fill appends to the list; the null table is left as it was.
    FillConfigItems(wardrobe, nullptr, m_list.get());
    QCOMPARE(m_list->count(), 4);
    QCOMPARE(m_table->topLevelItemCount(), 2);

    // Unloaded again (its last instance went): mesh and slots go, the configurations stay listed.
    wardrobe->Unload();
    QVERIFY(!wardrobe->IsLoaded());
    m_list->clear();
    FillConfigItems(wardrobe, nullptr, m_list.get());
    QCOMPARE(m_list->count(), 2);
}

// The error is logged by the module; the entry shows the default icon and nothing is read
// through the missing configuration.
void TestModuleItems::moduleWithoutBasicConfiguration()
{
    LogCapture log;
    // Counts before the fill, so only the checks for Bare's missing configuration are counted.
    const int checksBefore = fixture::SoftCheckCount(ItemsSource);
    FillExploreItems(m_cabinets, m_table.get(), m_list.get());
    Module* bare = ModuleAt(BarePath).get();
    int found = 0;
    for (int i = 0; i < m_list->count(); ++i) {
        auto* item = dynamic_cast<ModuleConfigListItem*>(m_list->item(i));
        // Keeps only configuration entries with no configuration; only Bare's entry is like that.
        if (!item || item->m_moduleConfig)
            continue;
        ++found;
        QVERIFY(SameImage(Icon(item), Resource("def_module_icon.png")));
        QCOMPARE(item->text(), QString());
        auto* row = dynamic_cast<ModuleConfigTreeItem*>(m_table->topLevelItem(i));
        QVERIFY(row);
        QVERIFY(!row->m_moduleConfig);
        QVERIFY(SameImage(Icon(row, 0), Resource("def_module_icon.png")));
    }
    QCOMPARE(found, 1);
    // Two soft checks: one for the list entry and one for its row.
    QCOMPARE(fixture::SoftCheckCount(ItemsSource), checksBefore + 2);
    // The module logs the missing basic configuration as an error under its path.
    QVERIFY(log.errors.contains(BarePath + QStringLiteral(" - не назначена основная конфигурация")));
    // Filling the folder loaded Bare, even though it has nothing to show.
    QVERIFY(bare->IsLoaded());

    // Two configurations, none of them basic: a module item with the marked default icon.
    for (int i = 0; i < m_list->count(); ++i) {
        auto* item = dynamic_cast<ModuleListItem*>(m_list->item(i));
        // NoBasic's two configurations make it a module item, and with no basic photo it shows the
        // marked default icon.
        if (item && item->m_module == ModuleAt(NoBasicPath).get())
            QVERIFY(SameImage(Icon(item), Marked(Resource("def_module_icon.png"), 59, 59)));
    }
}

void TestModuleItems::nullPointers_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("icon");
    // Module items show the default icon with the mark, configuration items the plain default
    // icon, and folder items folder.png.
    for (const char* kind : { "ModuleListItem", "ModuleTreeItem" })
        QTest::newRow(kind) << kind << "marked";
    for (const char* kind : { "ModuleConfigListItem", "ModuleConfigTreeItem" })
        QTest::newRow(kind) << kind << "default";
    for (const char* kind : { "ModulesDirListItem", "ModulesDirTreeItem" })
        QTest::newRow(kind) << kind << "folder";
}

// A failed soft check in module_items, a picture, no text, and the null pointer kept.
void TestModuleItems::nullPointers()
{
    QFETCH(QString, kind);
    QFETCH(QString, icon);
    const int checksBefore = fixture::SoftCheckCount(ItemsSource);
    QListWidgetItem* listItem = nullptr;
    QTreeWidgetItem* treeItem = nullptr;
    if (kind == QLatin1String("ModuleListItem"))
        listItem = new ModuleListItem(m_list.get(), nullptr);
    else if (kind == QLatin1String("ModuleTreeItem"))
        treeItem = new ModuleTreeItem(m_table.get(), nullptr);
    else if (kind == QLatin1String("ModuleConfigListItem"))
        listItem = new ModuleConfigListItem(m_list.get(), nullptr);
    else if (kind == QLatin1String("ModuleConfigTreeItem"))
        treeItem = new ModuleConfigTreeItem(m_table.get(), nullptr);
    else if (kind == QLatin1String("ModulesDirListItem"))
        listItem = new ModulesDirListItem(m_list.get(), nullptr);
    else
        treeItem = new ModulesDirTreeItem(m_table.get(), nullptr);
    // Each item with a null pointer records exactly one soft check.
    QCOMPARE(fixture::SoftCheckCount(ItemsSource), checksBefore + 1);

    QImage expected;
    if (icon == QLatin1String("marked"))
        expected = Marked(Resource("def_module_icon.png"), 59, 59);
    else if (icon == QLatin1String("default"))
        expected = Resource("def_module_icon.png");
    else
        expected = Resource("folder.png");
    if (listItem) {
        QVERIFY(SameImage(Icon(listItem), expected));
        QCOMPARE(listItem->text(), QString());
        QCOMPARE(TargetOf(listItem), nullptr);
    } else {
        QVERIFY(SameImage(Icon(treeItem, 0), expected));
        for (int column = 0; column < 6; ++column)
            QCOMPARE(treeItem->text(column), QString());
        // The item keeps the null pointer rather than anything substituted for it.
        QCOMPARE(TargetOf(treeItem), nullptr);
    }
}

void TestModuleItems::deletingItemsLeavesTheCatalogue()
{
    LogCapture log;
    FillExploreItems(m_cabinets, m_table.get(), m_list.get());
    const int count = m_list->count();
    // Destroying the widgets deletes every entry; the catalogue must be left untouched.
    m_list.reset();
    m_table.reset();
    // All seven modules stay registered, loaded and linked to their configurations.
    QCOMPARE(g_modules.size(), 7);
    for (const std::shared_ptr<Module>& module : m_cabinets->GetModules()) {
        QVERIFY(module->IsLoaded());
        for (const std::shared_ptr<ModuleConfig>& config : module->GetConfigs())
            QCOMPARE(config->GetModule().get(), module.get());
    }
    QCOMPARE(ChildFolder(m_rootItem, QStringLiteral("Cabinets")), m_cabinets);
    QCOMPARE(count, 7);
    QCOMPARE(m_cabinets->GetCaption(), QStringLiteral("Шкафы"));
}

// Every folder of the demo catalogue lists its entries with pictures and decoded texts: the
// wardrobe opens into its configurations, the basic items show their codes.
void TestModuleItems::demoCatalogue()
{
    QString error;
    // On failure it returns null and puts the reason in error.
    std::unique_ptr<ValDir> demo = BuildDemoCatalogue(DemoOptions(), &error);
    QVERIFY2(demo, qPrintable(error));
    ValDir* modules = demo->FindDir(QStringLiteral("modules"));
    QVERIFY(modules);
    LogCapture log;
    QTreeWidget tree;
    auto* root = new BaseTreeItem(&tree, modules);

    // Walks every folder in depth, filling fresh widgets for each one.
    std::function<void(BaseTreeItem*)> walk = [&](BaseTreeItem* folder) {
        QTreeWidget table;
        QListWidget list;
        FillExploreItems(folder, &table, &list);
        // One entry per subfolder plus one per module, whatever kind each module becomes.
        QCOMPARE(list.count(), folder->childCount() + folder->GetModules().size());
        QCOMPARE(table.topLevelItemCount(), list.count());
        for (int i = 0; i < list.count(); ++i) {
            QListWidgetItem* item = list.item(i);
            QTreeWidgetItem* row = table.topLevelItem(i);
            const QString where = folder->GetPath() + QStringLiteral(": ") + item->text();
            QVERIFY2(!Icon(item).isNull(), qPrintable(where));
            QVERIFY2(!Icon(row, 0).isNull(), qPrintable(where));
            QVERIFY2(!item->text().isEmpty(), qPrintable(where));
            QVERIFY2(!item->text().contains(QLatin1Char('?')), qPrintable(where));
            QVERIFY2(!item->toolTip().contains(QLatin1Char('?')), qPrintable(where));
            QCOMPARE(TargetOf(item), TargetOf(row));
            QVERIFY2(TargetOf(item), qPrintable(where));
            // Folder entries show their caption and have no module to check.
            if (auto* dir = dynamic_cast<ModulesDirItem*>(item)) {
                QCOMPARE(item->text(), dir->m_folder->GetCaption());
                continue;
            }
            Module* module = nullptr;
            if (auto* m = dynamic_cast<ModuleItem*>(item)) {
                module = m->m_module;
                // Only a module with two or more configurations becomes a module item.
                QVERIFY(module->GetConfigs().size() >= 2);
                QCOMPARE(item->text(), tvp::CatalogueText(module->GetName()));
                // Its icon is the basic configuration's photo with the mark at 59.
                QVERIFY(SameImage(Icon(item), Marked(module->GetBasicConfig()->GetPhoto()->toImage(), 59, 59)));
            } else {
                ModuleConfig* config = dynamic_cast<ModuleConfigItem*>(item)->m_moduleConfig;
                module = config->GetModule().get();
                // A configuration entry shows its own photo, or the default icon when it has none.
                const QImage expected
                    = config->HasPhoto() ? config->GetPhoto()->toImage() : Resource("def_module_icon.png");
                QVERIFY(SameImage(Icon(item), expected));
            }
            // Shown names are decoded Russian text; the dimensions are the module's numbers.
            QVERIFY2(item->toolTip().contains(QRegularExpression(QStringLiteral("[А-Яа-я]"))), qPrintable(where));
            // Both kinds of rows show the module's name and dimensions in columns 2 to 5.
            QCOMPARE(row->text(2), tvp::CatalogueText(module->GetName()));
            QCOMPARE(row->text(3), QString::number(double(module->GetWidth())));
            QCOMPARE(row->text(4), QString::number(double(module->GetHeight())));
            QCOMPARE(row->text(5), QString::number(double(module->GetDepth())));
            // Demo modules all have a positive width.
            QVERIFY2(module->GetWidth() > 0.0f, qPrintable(where));
        }
        for (int i = 0; i < folder->childCount(); ++i)
            walk(static_cast<BaseTreeItem*>(folder->child(i)));
    };
    walk(root);

    // The wardrobe is a module item in its folder and opens into its three configurations.
    const std::shared_ptr<Module>& wardrobe = g_modules.value(QStringLiteral("Cabinets/Wardrobe.module"));
    QVERIFY(wardrobe);
    QListWidget list;
    QTreeWidget table;
    FillConfigItems(wardrobe.get(), &table, &list);
    // Each by the name its users know it by.
    QStringList names;
    for (int i = 0; i < list.count(); ++i)
        names << list.item(i)->text();
    // Sorted so that the check does not depend on configuration order.
    names.sort();
    QCOMPARE(names, QStringList({ "Орех", "Со стеклом", "Стандартный" }));
    QCOMPARE(table.topLevelItem(0)->text(2), QStringLiteral("Шкаф двухдверный"));
    // The first row shows the module's width, 800.
    QCOMPARE(table.topLevelItem(0)->text(3), QStringLiteral("800"));
    // The whole walk and listing logged neither warnings nor errors.
    QVERIFY(log.WarningsAndErrors().isEmpty());
}

QTEST_MAIN(TestModuleItems)
#include "test_module_items.moc"
