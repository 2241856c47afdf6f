#include "demo_main_window.h"
#include "demo_project_fixture.h"
#include "log_capture.h"
#include "modal_answers.h"

#include "docks/module_content_window.h"
#include "gl_view.h"
#include "mat_config.h"
#include "main_window_parts.h"
#include "mainwindow.h"
#include "module.h"
#include "module_config.h"
#include "module_instance.h"
#include "module_items.h"
#include "project.h"
#include "report_data.h"
#include "program_globals.h"
#include "scene_manager.h"
#include "scene_state.h"
#include "scoped_gl_context.h"
#include "slot.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QDrag>
#include <QDragEnterEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QSlider>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTabBar>
#include <QTextEdit>
#include <QUndoStack>
#include <QtTest>

#include <memory>

// The module content dock in the real main window over the demo project: what it lists for the
// wardrobe and its elements, its colour lists, and what its buttons and lists change.
class TestModuleContentWindow : public QObject
{
    Q_OBJECT

public:
    static void initMain()
    {
        fixture::PrepareWindowTest(QStringLiteral("TovelModuleContentTest"));
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void emptyAtStart();
    void iconSizes();
    void moduleShowsFreeSlotsAndInfo();
    void doorVariants();
    void variantExchangeMarksModified();
    void clickedVariantIsOneUndoStep();
    void badVariantChangesNothing();
    void plinthCannotBeDeleted();
    void deleteElementAndModule();
    void mirrorRecordsParent();
    void deletingAndMirroringLeaveNoPointer_data();
    void deletingAndMirroringLeaveNoPointer();
    void colourLists();
    void colourGroups();
    void colourChoiceMarksModified();
    void missingColourConfigChangesNothing();
    void chosenColourIsApplied_data();
    void chosenColourIsApplied();
    void chosenColourReachesEveryDrawnPart_data();
    void chosenColourReachesEveryDrawnPart();
    void headChosenAfterAnotherColour();
    void colourTabReachesEveryColour_data();
    void colourTabReachesEveryColour();
    void doorDraggedIntoFreeSlot();

private:
    template <class T> T* Find(const char* name) const
    {
        T* widget = m_dock->findChild<T*>(QLatin1String(name));
        if (!widget)
            qFatal("no widget %s in the content dock", name);
        return widget;
    }
    QListWidget* List(const char* name) const { return Find<QListWidget>(name); }
    ModuleInstance* Wardrobe() const
    {
        return fixture::TopLevel(m_demo.Scene(), QStringLiteral("Cabinets/Wardrobe.module"));
    }
    ModuleInstance* WallCabinet() const
    {
        return fixture::TopLevel(m_demo.Scene(), QStringLiteral("Shelving/WallCabinet.module"));
    }
    // Still one of the scene's instances (or null).
    bool Alive(const ModuleInstance* instance) const
    {
        return !instance || m_demo.Scene().AllInstances().contains(const_cast<ModuleInstance*>(instance));
    }
    // Shows an element as the scene announces it.
    void ShowElement(ModuleInstance* element) const;
    // Shows the instance and picks the colour in the lists of the "Color" tab with the mouse:
    // its group's head first, unless current, then the colour itself.
    void ChooseOnColourTab(ModuleInstance* instance, const QString& colour) const;
    void ShowModule(ModuleInstance* module) const;

    fixture::DemoMainWindow m_demo;
    ModuleContentWindow* m_dock = nullptr;
    GLView* m_view = nullptr;
};

namespace {

QString ModulePath(const QListWidgetItem* item)
{
    const auto* config = dynamic_cast<const ModuleConfigListItem*>(item);
    return config && config->m_moduleConfig ? config->m_moduleConfig->GetModule()->GetPath() : QStringLiteral("?");
}

QStringList ModulePaths(const QListWidget* list)
{
    QStringList paths;
    for (int i = 0; i < list->count(); ++i)
        paths << ModulePath(list->item(i));
    return paths;
}

QStringList Checked(const QListWidget* list)
{
    QStringList paths;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Checked)
            paths << ModulePath(list->item(i));
    }
    return paths;
}

// "name" of each colour entry, "Текущий" for the entry that restores the instance's colours.
QStringList ColourEntries(const QListWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        if (const auto* material = dynamic_cast<const MaterialItem*>(item))
            names << material->m_matConfigName + (material->m_headOnly ? QStringLiteral("(head)") : QString());
        else if (dynamic_cast<const CustomMaterialItem*>(item))
            names << item->text();
        else
            names << QStringLiteral("?");
    }
    return names;
}

QString Current(const QListWidget* list)
{
    const QListWidgetItem* item = list->currentItem();
    if (!item)
        return QString();
    if (const auto* material = dynamic_cast<const MaterialItem*>(item))
        return material->m_matConfigName;
    return item->text();
}

// The materials of every part of the tree, the way they are saved.
QString Colours(const ModuleInstance* instance)
{
    QStringList parts;
    for (auto it = instance->m_matGroups.cbegin(); it != instance->m_matGroups.cend(); ++it)
        parts << it.key() + QLatin1Char('=') + it.value();
    for (auto it = instance->m_children.cbegin(); it != instance->m_children.cend(); ++it) {
        if (it.value())
            parts << it.key() + QStringLiteral("{") + Colours(it.value()) + QStringLiteral("}");
    }
    return parts.join(QLatin1Char(' '));
}

// The basic items of the instance's material group: itself and what its slots pass colours on to.
void GroupBasicItems(ModuleInstance* instance, QList<ModuleInstance*>* items)
{
    if (instance->m_pModule && instance->m_pModule->GetConfigKind() == Module::ConfigKind_Materials)
        items->append(instance);
    for (ModuleInstance* child : std::as_const(instance->m_children)) {
        if (child && !(child->m_pSlot && child->m_pSlot->IsNotChangeParentMaterial()))
            GroupBasicItems(child, items);
    }
}

// The module's catalogue configuration of that colour, or null when it does not offer it.
const ValDir* CatalogueConfig(Module* module, const QString& colour)
{
    for (const std::shared_ptr<ModuleConfig>& config : module->GetConfigs()) {
        if (config->GetName() == colour)
            return config->GetValDir();
    }
    return nullptr;
}

// "group=material …" of a catalogue configuration and of an instance, to compare.
QString CatalogueMaterials(const ValDir* config)
{
    QStringList parts;
    const ValDir* groups = config ? config->FindDir(QStringLiteral("MatGroups")) : nullptr;
    if (groups) {
        for (auto it = groups->GetValues().cbegin(); it != groups->GetValues().cend(); ++it)
            parts << it.key() + QLatin1Char('=') + tvp::CatalogueText(it.value().GetString());
    }
    return parts.join(QLatin1Char(' '));
}

QString OwnMaterials(const ModuleInstance* instance)
{
    QStringList parts;
    for (auto it = instance->m_matGroups.cbegin(); it != instance->m_matGroups.cend(); ++it)
        parts << it.key() + QLatin1Char('=') + it.value();
    return parts.join(QLatin1Char(' '));
}

// The catalogue's price of the module in that colour: its own, else the placement's.
double CataloguePrice(Module* module, const QString& colour)
{
    const ValDir* properties = module->GetValDir()->FindDir(QStringLiteral("Properties"));
    const ValDir* costs = properties ? properties->FindDir(QStringLiteral("Costs")) : nullptr;
    if (!costs)
        return -1.0;
    const QString code = module->GetCode();
    const ValDir* own = costs->FindDir(code + QLatin1Char('@') + colour);
    const float cost = own ? own->GetFloat(QStringLiteral("cost"), 0.0f) : 0.0f;
    if (cost >= 0.01f)
        return cost;
    const ValDir* placement = costs->FindDir(code.section(QLatin1Char('~'), 0, 0));
    if (!placement)
        placement = costs->FindDir(code);
    return placement ? placement->GetFloat(QStringLiteral("cost"), 0.0f) : -1.0;
}

// Clicks the entry of a colour list that stands for the configuration, as the user does.
bool ClickColour(QListWidget* list, const QString& name)
{
    for (int i = 0; i < list->count(); ++i) {
        auto* item = dynamic_cast<MaterialItem*>(list->item(i));
        if (!item || item->m_matConfigName != name)
            continue;
        list->scrollToItem(item);
        const QRect rect = list->visualItemRect(item);
        if (rect.isEmpty() || !list->viewport()->rect().contains(rect.center()))
            return false;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        return list->currentItem() == item;
    }
    return false;
}

} // namespace

void TestModuleContentWindow::initTestCase()
{
    QVERIFY2(m_demo.Open(fixture::DemoMainWindow::CatalogueOnly), qPrintable(m_demo.Error()));
    m_dock = fixture::ContentDockOf(*m_demo.window);
    m_view = m_demo.window->GetGLView();
    QVERIFY(m_dock && m_view);
    QVERIFY(m_demo.Activate());
}

void TestModuleContentWindow::cleanupTestCase()
{
    m_demo.Close();
}

void TestModuleContentWindow::init()
{
    // Every case starts from the example project as saved, nothing selected, nothing changed.
    m_view->SelectInstance(nullptr);
    {
        ScopedGlContext context(m_view);
        m_demo.Scene().Clear();
    }
    QString error;
    QVERIFY2(m_demo.OpenProject(&error), qPrintable(error));
    m_demo.Undo().clear();
    m_demo.window->GetProject()->MarkSaved();
    m_view->SetDragSource(DragKind::None, nullptr);
    QVERIFY(Wardrobe());
}

void TestModuleContentWindow::ShowElement(ModuleInstance* element) const
{
    // The scene tells the dock itself.
    m_view->Editor().Select(element);
}

void TestModuleContentWindow::ShowModule(ModuleInstance* module) const
{
    // Shown afresh: the same selection again is no news, as a click on it tells nothing.
    m_view->SelectInstance(nullptr);
    m_view->SelectInstance(module);
}

void TestModuleContentWindow::ChooseOnColourTab(ModuleInstance* instance, const QString& colour) const
{
    const MatConfig* wanted = MatConfig::GetMatConfig(colour);
    QVERIFY(wanted);
    const QString before = Colours(instance);
    ShowModule(instance);
    QTabWidget* tabs = Find<QTabWidget>("tabWidget");
    const int colourTab = tabs->indexOf(Find<QWidget>("tab_3"));
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(colourTab).center());
    QCOMPARE(tabs->currentIndex(), colourTab);
    // Showing the lists changes nothing.
    QCOMPARE(Colours(instance), before);
    QVERIFY(!m_demo.window->GetProject()->IsModified());
    const QString head = wanted->IsHead() ? colour : tvp::CatalogueText(wanted->GetHeadConfig());
    QListWidget* heads = List("mainMaterialListWidget");
    QListWidget* members = List("addMaterialListWidget");
    const auto* current = dynamic_cast<const MaterialItem*>(heads->currentItem());
    if (!current || current->m_matConfigName != head)
        QVERIFY2(ClickColour(heads, head), qPrintable(ColourEntries(heads).join(QLatin1Char(','))));
    if (Current(members) != colour)
        QVERIFY2(ClickColour(members, colour), qPrintable(ColourEntries(members).join(QLatin1Char(','))));
    QCOMPARE(Current(members), colour);
}

void TestModuleContentWindow::emptyAtStart()
{
    // This case runs before any selection of the run.
    QVERIFY(!m_dock->widget()->isEnabled());
    QCOMPARE(m_dock->GetInstance(), nullptr);
    for (const char* name : {"elementsListWidget", "anturageListWidget", "mainMaterialListWidget",
                             "addMaterialListWidget"}) {
        QCOMPARE(List(name)->count(), 0);
        QVERIFY2(!List(name)->acceptDrops(), name);
    }
    const auto* tabs = Find<QTabWidget>("tabWidget");
    QCOMPARE(tabs->count(), 4);
    QCOMPARE(tabs->currentIndex(), 0);
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i)
        texts << tabs->tabText(i);
    QCOMPARE(texts, (QStringList{"Elements", "Environment", "Color", "Info"}));
    QCOMPARE(Find<QPushButton>("deleteButton")->shortcut(), QKeySequence(Qt::Key_Delete));
    QVERIFY(Find<QPushButton>("mirrorButton")->text().isEmpty());
    const auto* slider = Find<QSlider>("elementIconSizeSlider");
    QCOMPARE(slider->value(), 1);
    QCOMPARE(slider->maximum(), 4);
    QCOMPARE(List("elementsListWidget")->viewMode(), QListView::IconMode);
    QCOMPARE(List("elementsListWidget")->iconSize(), QSize(60, 60));
    QVERIFY(List("elementsListWidget")->dragEnabled());
    QVERIFY(m_view->IsOwnDragSource(List("elementsListWidget")));
    QVERIFY(m_view->IsOwnDragSource(List("anturageListWidget")));
    QVERIFY(!m_view->IsOwnDragSource(List("mainMaterialListWidget")));
}

void TestModuleContentWindow::iconSizes()
{
    auto* slider = Find<QSlider>("elementIconSizeSlider");
    ShowModule(Wardrobe());
    slider->setValue(4);
    QCOMPARE(List("elementsListWidget")->iconSize(), QSize(150, 150));
    // The grid holds the icon and a line of the names below it.
    const int line = List("elementsListWidget")->fontMetrics().height();
    QVERIFY(List("elementsListWidget")->count() > 0);
    QVERIFY(List("elementsListWidget")->gridSize().width() > 150);
    QVERIFY(List("elementsListWidget")->gridSize().height() > 150 + line);
    QCOMPARE(List("mainMaterialListWidget")->iconSize(), QSize(100, 100));
    QCOMPARE(List("addMaterialListWidget")->iconSize(), QSize(50, 50));
    // The variants' check boxes beside their icons widen the grid.
    const int elements = List("elementsListWidget")->gridSize().width();
    ShowElement(Wardrobe()->m_children.value(QStringLiteral("door_right")));
    QTRY_VERIFY(List("elementsListWidget")->gridSize().width() > elements);
    slider->setValue(3);
    slider->setValue(4);
    const QSize large = List("elementsListWidget")->gridSize();
    QVERIFY(large.width() > 150 && large.height() > 150 + line);
    slider->setValue(1);
    const QSize small = List("elementsListWidget")->gridSize();
    QVERIFY(small.width() > 60 && small.height() > 60 + line);
    QVERIFY(small.width() < large.width() && small.height() < large.height());
}

void TestModuleContentWindow::moduleShowsFreeSlotsAndInfo()
{
    ModuleInstance* wardrobe = Wardrobe();
    // The example's wardrobe keeps one shelf slot free (its spot slot is hidden): selecting it
    // offers both shelves of that slot's group and subfolder, each with a picture to drag.
    ShowModule(wardrobe);
    QVERIFY(m_dock->widget()->isEnabled());
    QCOMPARE(m_dock->windowTitle(), QStringLiteral("Selected module"));
    const QString shelves = QStringLiteral("Elements/Shelves/");
    const QStringList offeredShelves{shelves + "Shelf.module", shelves + "More/Shelf2.module"};
    QListWidget* elements = List("elementsListWidget");
    QCOMPARE(ModulePaths(elements), offeredShelves);
    for (int i = 0; i < elements->count(); ++i) {
        const QListWidgetItem* item = elements->item(i);
        QVERIFY2(!item->icon().isNull() && !item->text().isEmpty(), qPrintable(ModulePath(item)));
        QVERIFY(item->flags().testFlag(Qt::ItemIsDragEnabled));
    }
    QCOMPARE(List("anturageListWidget")->count(), 0);

    delete wardrobe->m_children.value(QStringLiteral("door_left"));
    ShowModule(wardrobe);
    QVERIFY(!m_dock->IsElementMode());
    QCOMPARE(Find<QTabWidget>("tabWidget")->tabText(0), QStringLiteral("Elements"));
    const QString doors = QStringLiteral("Elements/Doors/");
    // The door slot comes first in the walk of the slots; each candidate once.
    QCOMPARE(ModulePaths(elements), (QStringList{doors + "Door.module", doors + "DoorR.module",
                                                 doors + "Glass/GlassDoor.module", doors + "Glass/GlassDoorR.module"}
                                     + offeredShelves));
    QCOMPARE(List("anturageListWidget")->count(), 0);
    QVERIFY(Find<QPushButton>("deleteButton")->isEnabled());

    // A pressed item becomes the view's drag source of an element.
    QListWidgetItem* glass = List("elementsListWidget")->item(2);
    emit List("elementsListWidget")->itemPressed(glass);
    QCOMPARE(m_view->GetDragKind(), DragKind::Element);
    QCOMPARE(m_view->GetDragConfig(), dynamic_cast<ModuleConfigListItem*>(glass)->m_moduleConfig);
    // Listing and pressing change nothing in the scene.
    QVERIFY(!wardrobe->m_children.value(QStringLiteral("door_left")));
    QCOMPARE(m_demo.Undo().count(), 0);

    QCOMPARE(Find<QLineEdit>("infoName")->text(), QStringLiteral("Шкаф двухдверный"));
    QCOMPARE(Find<QTextBrowser>("infoDescr")->toPlainText(),
             QStringLiteral("Шкаф для одежды: две двери, полки, штанга и ящик"));
    QCOMPARE(Find<QLineEdit>("infoWidth")->text(), QString::number(wardrobe->m_pModule->GetWidth(), 'g', 6));
    QCOMPARE(Find<QLineEdit>("infoDepth")->text(), QString::number(wardrobe->m_pModule->GetDepth(), 'g', 6));
    QVERIFY(!Find<QLineEdit>("infoWidth")->text().isEmpty());

    // Nothing selected: the dock empties and is disabled.
    m_view->SelectInstance(nullptr);
    QVERIFY(!m_dock->widget()->isEnabled());
    QCOMPARE(List("elementsListWidget")->count(), 0);
}

void TestModuleContentWindow::doorVariants()
{
    ModuleInstance* door = Wardrobe()->m_children.value(QStringLiteral("door_right"));
    QVERIFY(door);
    ShowElement(door);
    QVERIFY(m_dock->IsElementMode());
    QCOMPARE(m_dock->windowTitle(), QStringLiteral("Selected element"));
    QCOMPARE(Find<QTabWidget>("tabWidget")->tabText(0), QStringLiteral("Variants"));
    const QString doors = QStringLiteral("Elements/Doors/");
    QListWidget* variants = List("elementsListWidget");
    QCOMPARE(ModulePaths(variants), (QStringList{doors + "Door.module", doors + "DoorR.module",
                                                 doors + "Glass/GlassDoor.module", doors + "Glass/GlassDoorR.module"}));
    QCOMPARE(Checked(variants), QStringList{doors + "DoorR.module"});
    QCOMPARE(ModulePath(variants->currentItem()), doors + "DoorR.module");
    // Filling the list made its own module current without replacing the door.
    QCOMPARE(Wardrobe()->m_children.value(QStringLiteral("door_right")), door);
    QCOMPARE(m_dock->GetInstance(), door);
    QVERIFY(Find<QPushButton>("deleteButton")->isEnabled());
    QCOMPARE(Find<QLineEdit>("infoCipher")->text(), tvp::CatalogueText(door->m_pModule->GetCode()));
}

void TestModuleContentWindow::variantExchangeMarksModified()
{
    ModuleInstance* wardrobe = Wardrobe();
    ModuleInstance* door = wardrobe->m_children.value(QStringLiteral("door_right"));
    ShowElement(door);
    QListWidget* variants = List("elementsListWidget");
    const int undoCount = m_demo.Undo().count();
    QVERIFY(!m_demo.window->GetProject()->IsModified());

    const QUuid doorId = door->m_uuid;
    variants->setCurrentItem(variants->item(3));
    ModuleInstance* glass = wardrobe->m_children.value(QStringLiteral("door_right"));
    QVERIFY(glass);
    QVERIFY(!ModuleInstance::FindById(m_demo.Scene(), doorId));
    QCOMPARE(glass->m_pModule->GetPath(), QStringLiteral("Elements/Doors/Glass/GlassDoorR.module"));
    QCOMPARE(glass->m_pParent, wardrobe);
    QCOMPARE(m_dock->GetInstance(), glass);
    QCOMPARE(m_view->Editor().SelectedElement(), glass);
    QCOMPARE(Checked(variants), QStringList{"Elements/Doors/Glass/GlassDoorR.module"});
    QCOMPARE(Find<QLineEdit>("infoCipher")->text(), tvp::CatalogueText(glass->m_pModule->GetCode()));
    // Saved content changed: one undo step.
    QVERIFY(m_demo.window->GetProject()->IsModified());
    QVERIFY(m_demo.window->windowTitle().startsWith(QLatin1Char('*')));
    QCOMPARE(m_demo.Undo().count(), undoCount + 1);
    QCOMPARE(m_demo.Undo().text(undoCount), QStringLiteral("Замена варианта «Дверь со стеклом правая»"));

    // Pressing the marked variant again, later, puts a fresh instance of it in place: the same
    // door as the one it replaces, so no step.
    const QUuid glassId = glass->m_uuid;
    QTest::qWait(0);
    emit variants->itemPressed(variants->currentItem());
    ModuleInstance* again = wardrobe->m_children.value(QStringLiteral("door_right"));
    QVERIFY(again && !ModuleInstance::FindById(m_demo.Scene(), glassId));
    QCOMPARE(again->m_pModule->GetPath(), QStringLiteral("Elements/Doors/Glass/GlassDoorR.module"));
    QCOMPARE(m_dock->GetInstance(), again);
    QCOMPARE(m_demo.Undo().count(), undoCount + 1);
}

void TestModuleContentWindow::clickedVariantIsOneUndoStep()
{
    ModuleInstance* wardrobe = Wardrobe();
    ModuleInstance* door = wardrobe->m_children.value(QStringLiteral("door_right"));
    const QString doorModule = door->m_pModule->GetPath();
    ShowElement(door);
    QListWidget* variants = List("elementsListWidget");
    QListWidgetItem* glass = variants->item(3);
    variants->scrollToItem(glass);
    QTRY_VERIFY(variants->viewport()->rect().contains(variants->visualItemRect(glass).center()));

    // A click on another variant, as the user gives it: the list tells the press twice.
    QTest::mouseClick(variants->viewport(), Qt::LeftButton, {}, variants->visualItemRect(glass).center());
    ModuleInstance* exchanged = wardrobe->m_children.value(QStringLiteral("door_right"));
    QVERIFY(exchanged);
    QCOMPARE(exchanged->m_pModule->GetPath(), QStringLiteral("Elements/Doors/Glass/GlassDoorR.module"));
    QCOMPARE(m_demo.Undo().count(), 1);
    QCOMPARE(m_demo.Undo().text(0), QStringLiteral("Замена варианта «Дверь со стеклом правая»"));

    // One Undo through the menu's action gives the door back and the project as saved.
    QAction* undo = fixture::ActionOf(*m_demo.window, "undoAction");
    QVERIFY(undo->isEnabled());
    undo->trigger();
    ModuleInstance* back = wardrobe->m_children.value(QStringLiteral("door_right"));
    QVERIFY(back);
    QCOMPARE(back->m_pModule->GetPath(), doorModule);
    QVERIFY(!m_demo.window->GetProject()->IsModified());
    QVERIFY(!undo->isEnabled());

    // A later click on the variant in place, on its own, still puts a fresh one there: one step
    // (the door in place stands open, the fresh one shut).
    const QUuid backId = back->m_uuid;
    QTest::qWait(0);
    ShowElement(back);
    QTest::qWait(0);
    QListWidgetItem* current = variants->currentItem();
    QVERIFY(current);
    QCOMPARE(ModulePath(current), doorModule);
    QCOMPARE(back->GetPosId(), 1);
    QTest::mouseClick(variants->viewport(), Qt::LeftButton, {}, variants->visualItemRect(current).center());
    QCOMPARE(m_demo.Undo().count(), 1);
    QCOMPARE(m_demo.Undo().index(), 1);
    QVERIFY(!ModuleInstance::FindById(m_demo.Scene(), backId));
}

void TestModuleContentWindow::badVariantChangesNothing()
{
    ModuleInstance* door = Wardrobe()->m_children.value(QStringLiteral("door_right"));
    ShowElement(door);
    QListWidget* variants = List("elementsListWidget");
    // An entry whose module has no configuration to mount.
    auto* empty = new ModuleConfigListItem(variants, nullptr);
    LogCapture log;
    variants->setCurrentItem(empty);
    QCOMPARE(Wardrobe()->m_children.value(QStringLiteral("door_right")), door);
    QCOMPARE(m_dock->GetInstance(), door);
    QVERIFY(!m_demo.window->GetProject()->IsModified());
    QCOMPARE(log.warnings.size(), 1);
}

void TestModuleContentWindow::plinthCannotBeDeleted()
{
    ModuleInstance* plinth = Wardrobe()->m_children.value(QStringLiteral("base"));
    QVERIFY(plinth);
    ShowElement(plinth);
    QVERIFY(!Find<QPushButton>("deleteButton")->isEnabled());
    // The "Del" key then does nothing either.
    QSignalSpy clicked(Find<QPushButton>("deleteButton"), &QAbstractButton::clicked);
    QTest::keyClick(m_demo.window.get(), Qt::Key_Delete);
    // An enabled button would click itself within this wait.
    QVERIFY(!clicked.wait(400));
    QCOMPARE(Wardrobe()->m_children.value(QStringLiteral("base")), plinth);
    QCOMPARE(m_demo.Undo().count(), 0);
    // Neither does a call past the greyed button.
    LogCapture log;
    m_dock->deleteButton_clicked();
    QCOMPARE(Wardrobe()->m_children.value(QStringLiteral("base")), plinth);
    QCOMPARE(log.warnings.size(), 1);
}

void TestModuleContentWindow::deleteElementAndModule()
{
    ModuleInstance* wardrobe = Wardrobe();
    ModuleInstance* door = wardrobe->m_children.value(QStringLiteral("door_left"));
    ShowElement(door);
    // The "Del" key is the button's shortcut; the button clicks itself a moment later.
    QTest::keyClick(m_demo.window.get(), Qt::Key_Delete);
    QTRY_VERIFY(!wardrobe->m_children.value(QStringLiteral("door_left")));
    QCOMPARE(m_demo.Undo().count(), 1);
    QCOMPARE(m_demo.Undo().text(0), QStringLiteral("Deleting element «Дверь левая»"));
    QCOMPARE(m_dock->GetInstance(), nullptr);
    QVERIFY(!m_dock->widget()->isEnabled());
    m_demo.Undo().undo();
    QVERIFY(Wardrobe()->m_children.value(QStringLiteral("door_left")));

    const QUuid id = Wardrobe()->m_uuid;
    ShowModule(Wardrobe());
    Find<QPushButton>("deleteButton")->click();
    QVERIFY(!ModuleInstance::FindById(m_demo.Scene(), id));
    QCOMPARE(m_demo.Undo().count(), 1);
    QCOMPARE(m_demo.Undo().text(0), QStringLiteral("Deleting module «Шкаф двухдверный»"));
    QCOMPARE(m_view->Editor().SelectedModule(), nullptr);
    QVERIFY(!m_dock->widget()->isEnabled());
    m_demo.Undo().undo();
    QVERIFY(ModuleInstance::FindById(m_demo.Scene(), id));
}

void TestModuleContentWindow::mirrorRecordsParent()
{
    // The wall cabinet's one door hangs in one of two mirrored slots.
    ModuleInstance* cabinet = WallCabinet();
    QVERIFY(cabinet);
    const QStringList hung = [cabinet] {
        QStringList names;
        for (auto it = cabinet->m_children.cbegin(); it != cabinet->m_children.cend(); ++it) {
            if (it.value() && it.key().startsWith(QLatin1String("door")))
                names << it.key();
        }
        return names;
    }();
    QCOMPARE(hung.size(), 1);
    const QString mirrored = hung.first() == QLatin1String("door_left") ? QStringLiteral("door_right")
                                                                         : QStringLiteral("door_left");
    ShowModule(cabinet);
    Find<QPushButton>("mirrorButton")->click();
    QVERIFY(!cabinet->m_children.value(hung.first()));
    QVERIFY(cabinet->m_children.value(mirrored));
    QCOMPARE(m_demo.Undo().count(), 1);
    QCOMPARE(m_demo.Undo().text(0), QStringLiteral("Mirroring «Шкаф навесной»"));
    m_demo.Undo().undo();
    QVERIFY(WallCabinet()->m_children.value(hung.first()));
    QVERIFY(!WallCabinet()->m_children.value(mirrored));

    // An element that holds nothing in mirrored slots (the wardrobe's drawer) mirrors nothing:
    // no step, the wardrobe and the project as they were. (An element's mirror that changes
    // something is a step of its parent: the scene's tests mount a cabinet in a module for it.)
    m_demo.window->GetProject()->MarkSaved();
    const int steps = m_demo.Undo().count();
    ModuleInstance* wardrobe = Wardrobe();
    ModuleInstance* drawer = wardrobe->m_children.value(QStringLiteral("drawer"));
    QVERIFY(drawer);
    const std::unique_ptr<ValDir> before(wardrobe->GetConfig(nullptr));
    ShowElement(drawer);
    Find<QPushButton>("mirrorButton")->click();
    QCOMPARE(m_demo.Undo().count(), steps);
    QVERIFY(!m_demo.window->GetProject()->IsModified());
    QVERIFY(wardrobe->m_children.value(QStringLiteral("drawer")));
    const std::unique_ptr<ValDir> after(wardrobe->GetConfig(nullptr));
    QVERIFY(ValDir_Compare(before.get(), after.get()) && ValDir_Compare(after.get(), before.get()));
}

void TestModuleContentWindow::deletingAndMirroringLeaveNoPointer_data()
{
    QTest::addColumn<bool>("doorShown");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("held");
    // Before each the scene manager holds the wall cabinet as module and moved instance, the cabinet
    // and the wardrobe gathered, and the cabinet's door as element where the door is shown: the
    // dock shows what the scene holds, its element before its module.
    QTest::newRow("delete the shown door")
        << true << "deleteButton" << "module=- element=- moved=cabinet multi=cabinet,wardrobe";
    QTest::newRow("delete the shown cabinet") << false << "deleteButton" << "module=- element=- moved=- multi=wardrobe";
    QTest::newRow("mirror the shown cabinet")
        << false << "mirrorButton" << "module=cabinet element=- moved=cabinet multi=cabinet,wardrobe";
    QTest::newRow("mirror the shown door")
        << true << "mirrorButton" << "module=cabinet element=other moved=cabinet multi=cabinet,wardrobe";
}

void TestModuleContentWindow::deletingAndMirroringLeaveNoPointer()
{
    QFETCH(bool, doorShown);
    QFETCH(QString, button);
    QFETCH(QString, held);
    ModuleInstance* cabinet = WallCabinet();
    ModuleInstance* wardrobe = Wardrobe();
    ModuleInstance* door = nullptr;
    for (ModuleInstance* child : std::as_const(cabinet->m_children)) {
        if (child && child->m_pModule->GetPath().contains(QLatin1String("Door")))
            door = child;
    }
    QVERIFY(door);
    SceneEditor& e = m_view->Editor();
    ShowModule(cabinet);
    if (doorShown)
        e.SetSelectedElement(door);
    e.SetMovedInstance(cabinet);
    e.AddToMultiSelection(cabinet);
    e.AddToMultiSelection(wardrobe);
    QCOMPARE(m_dock->GetInstance(), doorShown ? door : cabinet);
    const QUuid cabinetId = cabinet->m_uuid;
    const auto name = [&](const ModuleInstance* instance) {
        if (!instance)
            return QStringLiteral("-");
        if (!Alive(instance))
            return QStringLiteral("dangling");
        if (instance == wardrobe)
            return QStringLiteral("wardrobe");
        return instance->m_uuid == cabinetId ? QStringLiteral("cabinet") : QStringLiteral("other");
    };

    Find<QPushButton>(qPrintable(button))->click();
    QStringList multi;
    for (ModuleInstance* instance : std::as_const(e.MultiSelection()))
        multi << name(instance);
    QCOMPARE(QStringLiteral("module=%1 element=%2 moved=%3 multi=%4")
                 .arg(name(e.SelectedModule()), name(e.SelectedElement()), name(e.MovedInstance()),
                      multi.isEmpty() ? QStringLiteral("-") : multi.join(QLatin1Char(','))),
             held);
    QVERIFY(Alive(m_dock->GetInstance()));
    // The dock shows what the scene holds, once the step is done.
    QTRY_COMPARE(m_dock->GetInstance(), e.SelectedElement() ? e.SelectedElement() : e.SelectedModule());
    // The frame after it draws what is held.
    m_view->repaint();
    // A second click of either button finds nothing gone from under it.
    Find<QPushButton>("mirrorButton")->click();
    QVERIFY(Alive(m_dock->GetInstance()));
}

void TestModuleContentWindow::colourLists()
{
    ModuleInstance* wardrobe = Wardrobe();
    ShowModule(wardrobe);
    const QStringList configs = wardrobe->CollectMaterialConfigs();
    QVERIFY2(!configs.isEmpty(), "the wardrobe offers no colour configuration");
    QListWidget* heads = List("mainMaterialListWidget");
    QListWidget* members = List("addMaterialListWidget");
    QVERIFY(heads->count() > 0);
    // One entry per group head: "12a" belongs to the group of "12".
    QVERIFY(!ColourEntries(heads).contains(QStringLiteral("12a")));
    QCOMPARE(ColourEntries(heads).count(QStringLiteral("12")), 1);
    // The wardrobe wears one configuration: its head is current, and it is current below.
    QCOMPARE(wardrobe->GetAppliedMatConfigNames(), QStringList{QStringLiteral("12")});
    QCOMPARE(Current(heads), QStringLiteral("12"));
    QVERIFY(heads->currentItem()->font().underline());
    QCOMPARE(Current(members), QStringLiteral("12"));
    QVERIFY(!ColourEntries(members).contains(QStringLiteral("Текущий")));
    // Every group of the wardrobe has one usable configuration: no secondary part.
    QVERIFY(Find<QWidget>("addMatGroupBox")->isHidden());
    // Selecting changed nothing.
    QVERIFY(!m_demo.window->GetProject()->IsModified());

    // Different colours on the parts: "Текущий" comes last and is current, so nothing changes yet.
    ModuleInstance* door = wardrobe->m_children.value(QStringLiteral("door_right"));
    door->ApplyMatConfig(QStringLiteral("W"));
    const QString mixed = Colours(wardrobe);
    ShowModule(wardrobe);
    QVERIFY(wardrobe->GetAppliedMatConfigNames().size() > 1);
    QCOMPARE(ColourEntries(members).last(), QStringLiteral("Текущий"));
    QCOMPARE(Current(members), QStringLiteral("Текущий"));
    QVERIFY(!members->currentItem()->icon().isNull());
    QCOMPARE(Colours(wardrobe), mixed);

    // Another entry recolours the whole wardrobe; "Текущий" brings the mixed colours back.
    QListWidgetItem* custom = members->currentItem();
    members->setCurrentRow(0);
    QVERIFY(Colours(wardrobe) != mixed);
    QVERIFY(!custom->font().underline());
    QVERIFY(members->currentItem()->font().underline());
    members->setCurrentItem(custom);
    QCOMPARE(Colours(wardrobe), mixed);
}

void TestModuleContentWindow::colourGroups()
{
    // The dresser offers "12" and "12a" of one group, "14" and "W" alone.
    const std::shared_ptr<Module> module = Module::GetModule(QStringLiteral("Cabinets/Chests/Dresser.module"));
    QVERIFY(module && module->GetBasicConfig());
    auto* dresser = new ModuleInstance(m_demo.Scene(), module, module->GetBasicConfig()->GetValDir(), Mat34());
    ShowModule(dresser);
    QListWidget* heads = List("mainMaterialListWidget");
    QCOMPARE(ColourEntries(heads), (QStringList{"W", "14", "12"}));
    QVERIFY(!Find<QWidget>("addMatGroupBox")->isHidden());
    for (int i = 0; i < heads->count(); ++i) {
        if (dynamic_cast<MaterialItem*>(heads->item(i))->m_matConfigName == QLatin1String("12"))
            heads->setCurrentRow(i);
    }
    QCOMPARE(ColourEntries(List("addMaterialListWidget")), (QStringList{"12", "12a"}));
    // Only a head that is usable itself is offered below it.
    auto* headOnly = new MaterialItem(heads, QStringLiteral("12"), 1);
    heads->setCurrentItem(headOnly);
    QCOMPARE(ColourEntries(List("addMaterialListWidget")), QStringList{"12a"});
    QCOMPARE(Current(List("addMaterialListWidget")), QStringLiteral("12a"));
}

void TestModuleContentWindow::colourTabReachesEveryColour_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<int>("iconSize");
    QTest::addColumn<bool>("shownFirst");
    // The window on a 1024 × 768 screen; the colours of a chest in two groups, whose secondary
    // list takes a part of the tab. The largest icons make the lists longer than the tab.
    const QString nightstand = QStringLiteral("Cabinets/Chests/Nightstand.module");
    const QString dresser = QStringLiteral("Cabinets/Chests/Dresser.module");
    QTest::newRow("nightstand, the tab opened after the selection") << nightstand << 1 << false;
    QTest::newRow("nightstand, selected on the open tab") << nightstand << 1 << true;
    QTest::newRow("nightstand, largest icons") << nightstand << 4 << false;
    QTest::newRow("dresser, largest icons, selected on the open tab") << dresser << 4 << true;
    QTest::newRow("wardrobe, largest icons") << "Cabinets/Wardrobe.module" << 4 << false;
}

namespace {

struct ScrollBarPeek : QScrollBar
{
    using QScrollBar::initStyleOption;
};

// The arrow button of a scroll bar, where the style draws it.
QPoint ArrowOf(QScrollBar* bar, QStyle::SubControl arrow)
{
    QStyleOptionSlider option;
    static_cast<ScrollBarPeek*>(bar)->initStyleOption(&option);
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, arrow, bar).center();
}

// The entries of a colour list shown across their whole width in its viewport, or across the
// whole viewport when wider than it.
QSet<QString> WholeEntries(const QListWidget* list)
{
    const int width = list->viewport()->width();
    QSet<QString> whole;
    for (int i = 0; i < list->count(); ++i) {
        const QRect rect = list->visualItemRect(list->item(i));
        const bool inside = rect.left() >= 0 && rect.right() < width;
        const bool filling = rect.left() <= 0 && rect.right() >= width - 1;
        if (!rect.isEmpty() && (inside || filling))
            whole.insert(list->item(i)->text());
    }
    return whole;
}

} // namespace

void TestModuleContentWindow::colourTabReachesEveryColour()
{
    QFETCH(QString, module);
    QFETCH(int, iconSize);
    QFETCH(bool, shownFirst);
    // The main window as large as a 1024 × 768 screen leaves it.
    const QSize before = m_demo.window->size();
    m_demo.window->resize(1024, 740);
    const auto restore = qScopeGuard([&] {
        Find<QSlider>("elementIconSizeSlider")->setValue(1);
        m_demo.window->resize(before);
    });
    Find<QSlider>("elementIconSizeSlider")->setValue(iconSize);
    {
        ScopedGlContext context(m_view);
        m_demo.Scene().Clear();
    }
    const std::shared_ptr<Module> placed = Module::GetModule(module);
    QVERIFY(placed && placed->GetBasicConfig());
    auto* instance = new ModuleInstance(m_demo.Scene(), placed, placed->GetBasicConfig()->GetValDir(), Mat34());

    // Through the tab bar, with the mouse, before or after the module is selected.
    QTabWidget* tabs = Find<QTabWidget>("tabWidget");
    const auto openTab = [tabs, this](int page) {
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(page).center());
    };
    const int colourTab = tabs->indexOf(Find<QWidget>("tab_3"));
    openTab(shownFirst ? colourTab : 0);
    ShowModule(instance);
    if (!shownFirst)
        openTab(colourTab);
    QCOMPARE(tabs->currentIndex(), colourTab);

    for (const char* name : {"mainMaterialListWidget", "addMaterialListWidget"}) {
        QListWidget* list = List(name);
        if (!list->isVisible())
            continue;
        QVERIFY(list->count() > 0);
        QSet<QString> all;
        for (int i = 0; i < list->count(); ++i)
            all.insert(list->item(i)->text());
        // Opened on the current colour, shown whole, and from the first one when it fits.
        QScrollBar* bar = list->horizontalScrollBar();
        QTRY_VERIFY2(WholeEntries(list).contains(list->currentItem()->text()), name);
        const QRect current = list->visualItemRect(list->currentItem());
        if (current.right() + bar->value() < list->viewport()->width())
            QVERIFY2(WholeEntries(list).contains(list->item(0)->text()), name);
        QSet<QString> reached = WholeEntries(list);
        // Each arrow moves the list until its end, and every colour comes whole into view.
        for (const QStyle::SubControl arrow : {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine}) {
            const int end = arrow == QStyle::SC_ScrollBarSubLine ? bar->minimum() : bar->maximum();
            for (int click = 0; bar->isVisible() && bar->value() != end; ++click) {
                QVERIFY2(click < 100, name);
                const int value = bar->value();
                const QRect first = list->visualItemRect(list->item(0));
                QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, ArrowOf(bar, arrow));
                QVERIFY2(bar->value() != value, qPrintable(QStringLiteral("%1 stays at %2").arg(name).arg(value)));
                QVERIFY2(list->visualItemRect(list->item(0)) != first, name);
                reached += WholeEntries(list);
            }
        }
        QVERIFY2(reached == all, qPrintable(QStringLiteral("%1: %2 of %3").arg(name,
            QStringList(reached.values()).join(QLatin1Char(',')), QStringList(all.values()).join(QLatin1Char(',')))));
    }
    // Looking changes nothing.
    QVERIFY(!m_demo.window->GetProject()->IsModified());
}

void TestModuleContentWindow::colourChoiceMarksModified()
{
    ModuleInstance* wardrobe = Wardrobe();
    ShowModule(wardrobe);
    QListWidget* heads = List("mainMaterialListWidget");
    QVERIFY(!m_demo.window->GetProject()->IsModified());
    int white = -1;
    for (int i = 0; i < heads->count(); ++i) {
        if (dynamic_cast<MaterialItem*>(heads->item(i))->m_matConfigName == QLatin1String("W"))
            white = i;
    }
    QVERIFY2(white >= 0, qPrintable(ColourEntries(heads).join(QLatin1Char(','))));
    // Choosing another head applies that group's first entry at once.
    heads->setCurrentRow(white);
    QCOMPARE(Current(List("addMaterialListWidget")), QStringLiteral("W"));
    QVERIFY2(Colours(wardrobe).contains(QLatin1String("Body=White")), qPrintable(Colours(wardrobe)));
    QVERIFY2(Colours(wardrobe).contains(QLatin1String("door_right{Front=White")), qPrintable(Colours(wardrobe)));
    // One undo step, which puts the old colours back.
    QVERIFY(m_demo.window->GetProject()->IsModified());
    QCOMPARE(m_demo.Undo().count(), 1);
    // Named as the Edit menu shows it (without the catalogue of translations), by the colour's own name.
    QCOMPARE(m_demo.window->findChild<QAction*>(QStringLiteral("undoAction"))->text(),
        QStringLiteral("Undo: Выбор цвета «Белый»"));
    m_demo.Undo().undo();
    QVERIFY2(!Colours(Wardrobe()).contains(QLatin1String("Body=White")), qPrintable(Colours(Wardrobe())));
    QVERIFY(!m_demo.window->GetProject()->IsModified());
}

void TestModuleContentWindow::missingColourConfigChangesNothing()
{
    ModuleInstance* wardrobe = Wardrobe();
    ShowModule(wardrobe);
    const QString colours = Colours(wardrobe);
    QListWidget* members = List("addMaterialListWidget");
    LogCapture log;
    auto* missing = new MaterialItem(members, QStringLiteral("NoSuchColour"), 0);
    QVERIFY(missing->text().isEmpty());
    QVERIFY(missing->icon().isNull());
    members->setCurrentItem(missing);
    QCOMPARE(Colours(wardrobe), colours);
    QVERIFY(!m_demo.window->GetProject()->IsModified());
    QVERIFY(log.Count(QStringLiteral("NoSuchColour")) >= 2);
    QCOMPARE(log.errors, QStringList());
}

void TestModuleContentWindow::chosenColourIsApplied_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("colour");
    // Every module of the catalogue, alone in the room, and every colour its lists offer.
    ScopedGlContext context(m_view);
    for (auto it = g_modules.cbegin(); it != g_modules.cend(); ++it) {
        const std::shared_ptr<Module>& module = it.value();
        module->EnsureLoaded();
        if (!module->GetBasicConfig() || !module->GetBasicConfig()->GetValDir())
            continue;
        auto* instance = new ModuleInstance(m_demo.Scene(), module, module->GetBasicConfig()->GetValDir(), Mat34());
        const QStringList colours = instance->CollectMaterialConfigs();
        delete instance;
        for (const QString& colour : colours)
            QTest::addRow("%s %s", qPrintable(it.key()), qPrintable(colour)) << it.key() << colour;
    }
}

void TestModuleContentWindow::chosenColourIsApplied()
{
    QFETCH(QString, module);
    QFETCH(QString, colour);
    const MatConfig* wanted = MatConfig::GetMatConfig(colour);
    QVERIFY(wanted);
    {
        ScopedGlContext context(m_view);
        m_demo.Scene().Clear();
    }
    const std::shared_ptr<Module> placed = Module::GetModule(module);
    QVERIFY(placed && placed->GetBasicConfig());
    auto* instance = new ModuleInstance(m_demo.Scene(), placed, placed->GetBasicConfig()->GetValDir(), Mat34());
    const QUuid id = instance->m_uuid;
    m_demo.Undo().clear();
    m_demo.window->GetProject()->MarkSaved();
    const QString before = Colours(instance);

    ChooseOnColourTab(instance, colour);
    if (QTest::currentTestFailed())
        return;
    // The dock knows what it applied.
    QVERIFY(instance->GetMaterialOwner()->GetAppliedMatConfigNames().contains(colour));

    // Every basic item of the group that offers the colour wears that very configuration.
    QList<ModuleInstance*> items;
    GroupBasicItems(instance->GetMaterialOwner(), &items);
    int offering = 0;
    for (ModuleInstance* item : std::as_const(items)) {
        const ValDir* config = CatalogueConfig(item->m_pModule.get(), colour);
        if (!config)
            continue;
        ++offering;
        QCOMPARE(OwnMaterials(item), CatalogueMaterials(config));
        QVERIFY(item->ChangeCurrentConfigIfItIsCorrect());
        QCOMPARE(item->m_currentConfigNameForBasicItem, config->GetName());
    }
    QVERIFY(offering > 0);
    const QString after = Colours(instance);

    // The report prices and names the configuration itself.
    const std::shared_ptr<ReportData> report = ModuleInstance::CollectReportData(m_demo.Scene());
    int rows = 0;
    for (const ReportEntry& row : std::as_const(report->m_items)) {
        if (!row.m_module || !CatalogueConfig(row.m_module, colour))
            continue;
        ++rows;
        QCOMPARE(row.m_material, colour);
        QCOMPARE(row.colourName(), colour == QLatin1String("Null") ? QString() : tvp::CatalogueText(wanted->GetUserName()));
        QCOMPARE(row.m_price, CataloguePrice(row.m_module, colour));
    }
    QVERIFY(rows > 0);

    // A change is one undo step, which takes it back.
    if (after != before) {
        QVERIFY(m_demo.window->GetProject()->IsModified());
        QCOMPARE(m_demo.Undo().count(), 1);
        QCOMPARE(m_demo.Undo().text(0), QStringLiteral("Выбор цвета «%1»").arg(MatConfig::OwnColourName(colour)));
        m_demo.Undo().undo();
        QCOMPARE(Colours(ModuleInstance::FindById(m_demo.Scene(), id)), before);
        m_demo.Undo().redo();
        QCOMPARE(Colours(ModuleInstance::FindById(m_demo.Scene(), id)), after);
    } else {
        QCOMPARE(m_demo.Undo().count(), 0);
        QVERIFY(!m_demo.window->GetProject()->IsModified());
    }

    // The saved project reads back the same.
    const QString path = m_demo.folder.Path(QStringLiteral("colour.tvp"));
    QVERIFY(m_demo.window->GetProject()->Save(path));
    QVERIFY(m_demo.window->GetProject()->Load(path));
    ModuleInstance* loaded = ModuleInstance::FindById(m_demo.Scene(), id);
    QVERIFY(loaded);
    QCOMPARE(Colours(loaded), after);
    const std::shared_ptr<ReportData> reread = ModuleInstance::CollectReportData(m_demo.Scene());
    QCOMPARE(reread->m_items.size(), report->m_items.size());
    for (qsizetype i = 0; i < reread->m_items.size(); ++i) {
        QCOMPARE(reread->m_items.at(i).m_material, report->m_items.at(i).m_material);
        QCOMPARE(reread->m_items.at(i).m_price, report->m_items.at(i).m_price);
    }
}

void TestModuleContentWindow::chosenColourReachesEveryDrawnPart_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("colour");
    // Every module of the catalogue alone in the room, in each configuration of its own (a basic
    // item's configurations are its colours: its basic one stands for them), and every colour
    // its lists offer there.
    ScopedGlContext context(m_view);
    for (auto it = g_modules.cbegin(); it != g_modules.cend(); ++it) {
        const std::shared_ptr<Module>& module = it.value();
        module->EnsureLoaded();
        if (!module->GetBasicConfig() || !module->GetBasicConfig()->GetValDir())
            continue;
        QList<ModuleConfig*> configs;
        if (module->GetConfigKind() == Module::ConfigKind_Materials) {
            configs << module->GetBasicConfig();
        } else {
            for (const std::shared_ptr<ModuleConfig>& config : module->GetConfigs())
                configs << config.get();
        }
        for (const ModuleConfig* config : std::as_const(configs)) {
            if (!config || !config->GetValDir())
                continue;
            auto* instance = new ModuleInstance(m_demo.Scene(), module, config->GetValDir(), Mat34());
            const QStringList colours = instance->CollectMaterialConfigs();
            delete instance;
            for (const QString& colour : colours) {
                QTest::addRow("%s %s %s", qPrintable(it.key()), qPrintable(config->GetValDir()->GetName()),
                    qPrintable(colour))
                    << it.key() << config->GetValDir()->GetName() << colour;
            }
        }
    }
}

// What the salesperson shows is what the customer orders: after a colour is chosen on the tab,
// every drawn part of the module whose surfaces come in more than one material wears that colour's
// configuration, with the materials the catalogue gives it; none is left in the colour it had.
void TestModuleContentWindow::chosenColourReachesEveryDrawnPart()
{
    QFETCH(QString, module);
    QFETCH(QString, config);
    QFETCH(QString, colour);
    {
        ScopedGlContext context(m_view);
        m_demo.Scene().Clear();
    }
    const std::shared_ptr<Module> placed = Module::GetModule(module);
    QVERIFY(placed);
    ValDir* configDir = nullptr;
    for (const std::shared_ptr<ModuleConfig>& c : placed->GetConfigs()) {
        if (c->GetValDir() && c->GetValDir()->GetName() == config)
            configDir = c->GetValDir();
    }
    QVERIFY(configDir);
    auto* instance = new ModuleInstance(m_demo.Scene(), placed, configDir, Mat34());

    ChooseOnColourTab(instance, colour);
    if (QTest::currentTestFailed())
        return;

    // The parts the colour tab answers for: the module's material group, as drawn.
    QList<ModuleInstance*> parts { instance->GetMaterialOwner() };
    int drawn = 0;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        ModuleInstance* part = parts.at(i);
        for (ModuleInstance* child : std::as_const(part->m_children)) {
            if (child && !(child->m_pSlot && child->m_pSlot->IsNotChangeParentMaterial()))
                parts << child;
        }
        if (!part->m_pGeometryInstance)
            continue;
        ++drawn;
        const QMap<QString, QStringList>& available = part->m_pModule->GetAvailableMaterials();
        const ValDir* worn = part->m_pModule->GetConfigKind() == Module::ConfigKind_Materials
            ? CatalogueConfig(part->m_pModule.get(), colour)
            : nullptr;
        const ValDir* groups = worn ? worn->FindDir(QStringLiteral("MatGroups")) : nullptr;
        for (auto it = part->m_matGroups.cbegin(); it != part->m_matGroups.cend(); ++it) {
            // A surface made in one material only (glass, chrome) keeps it whatever the colour.
            if (available.value(it.key()).size() < 2)
                continue;
            const QString where = part->m_pModule->GetPath() + QLatin1Char(' ') + it.key() + QLatin1Char('=')
                + it.value();
            QVERIFY2(groups, qPrintable(where + QStringLiteral(": not in the colour ") + colour));
            QCOMPARE(it.value(), tvp::CatalogueText(groups->GetString(it.key(), QString())));
        }
    }
    QVERIFY(drawn > 0);
}

void TestModuleContentWindow::headChosenAfterAnotherColour()
{
    // The dresser in oak with white fronts ("12a"), then walnut, then the oak group again: the
    // group's own entry, not the colours it wore before walnut.
    const std::shared_ptr<Module> module = Module::GetModule(QStringLiteral("Cabinets/Chests/Dresser.module"));
    QVERIFY(module && module->GetBasicConfig());
    auto* dresser = new ModuleInstance(m_demo.Scene(), module, module->GetBasicConfig()->GetValDir(), Mat34());
    ShowModule(dresser);
    QListWidget* heads = List("mainMaterialListWidget");
    QListWidget* members = List("addMaterialListWidget");
    QTabWidget* tabs = Find<QTabWidget>("tabWidget");
    tabs->setCurrentIndex(tabs->indexOf(Find<QWidget>("tab_3")));
    QVERIFY(ClickColour(members, QStringLiteral("12a")));
    QCOMPARE(dresser->GetGroupMaterial(QStringLiteral("Front")), QStringLiteral("White"));
    QVERIFY(ClickColour(heads, QStringLiteral("14")));
    QCOMPARE(dresser->GetAppliedMatConfigNames(), QStringList { QStringLiteral("14") });
    QCOMPARE(dresser->GetGroupMaterial(QStringLiteral("Front")), QStringLiteral("Walnut"));
    QVERIFY(ClickColour(heads, QStringLiteral("12")));
    QCOMPARE(Current(members), QStringLiteral("12"));
    QCOMPARE(dresser->GetGroupMaterial(QStringLiteral("Front")), QStringLiteral("Oak"));
    QCOMPARE(m_demo.Undo().count(), 3);
    // Back, step by step.
    m_demo.Undo().undo();
    QCOMPARE(dresser->GetGroupMaterial(QStringLiteral("Front")), QStringLiteral("Walnut"));
    m_demo.Undo().undo();
    QCOMPARE(dresser->GetGroupMaterial(QStringLiteral("Front")), QStringLiteral("White"));
}

void TestModuleContentWindow::doorDraggedIntoFreeSlot()
{
    ModuleInstance* wardrobe = Wardrobe();
    delete wardrobe->m_children.value(QStringLiteral("door_left"));
    ShowModule(wardrobe);
    QListWidget* list = List("elementsListWidget");
    int row = -1;
    for (int i = 0; i < list->count(); ++i) {
        if (ModulePath(list->item(i)) == QLatin1String("Elements/Doors/Door.module"))
            row = i;
    }
    QVERIFY(row >= 0);
    list->setCurrentRow(row);
    QCOMPARE(m_view->GetDragKind(), DragKind::Element);

    // The list's own drag data, sent to the view while a real drag from the list runs, so that
    // the view sees the list as the drag's source.
    QMimeData* data = list->model()->mimeData({list->model()->index(row, 0)});
    QVERIFY(data);
    QCOMPARE(data->formats().value(0), QStringLiteral("application/x-qabstractitemmodeldatalist"));
    QCursor::setPos(1270, 1015);
    // The door's slot script tells of its hinges in the window's box once the drop is over.
    QString told;
    ModalAnswers answers;
    answers.Then([&told](QWidget* box) {
        const auto* text = box->findChild<QTextEdit*>();
        told = box->windowTitle() + QLatin1Char('|') + (text ? text->toPlainText() : QString());
        static_cast<QDialog*>(box)->accept();
    });
    auto* drag = new QDrag(list);
    drag->setMimeData(data);
    const QPoint pos = m_view->rect().center();
    bool entered = false;
    bool dropped = false;
    QTimer::singleShot(0, this, [&] {
        QDragEnterEvent enter(pos, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_view, &enter);
        entered = enter.isAccepted();
        QDragMoveEvent move(pos + QPoint(3, 3), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_view, &move);
        QDropEvent drop(QPointF(pos + QPoint(3, 3)), Qt::CopyAction | Qt::MoveAction, data, Qt::NoButton,
                        Qt::NoModifier);
        QCoreApplication::sendEvent(m_view, &drop);
        dropped = drop.isAccepted();
        QDrag::cancel();
    });
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    QVERIFY(entered);
    QVERIFY(dropped);

    ModuleInstance* mounted = wardrobe->m_children.value(QStringLiteral("door_left"));
    QVERIFY(mounted);
    QCOMPARE(mounted->m_pModule->GetPath(), QStringLiteral("Elements/Doors/Door.module"));
    QCOMPARE(m_demo.Undo().count(), 1);
    QCOMPARE(m_demo.Undo().text(0), QStringLiteral("Установка элемента «Дверь левая»"));
    // The dock shows the module again once the step is done: the door slot is taken, only the
    // free shelf slot offers.
    QCOMPARE(m_dock->GetInstance(), wardrobe);
    QTRY_COMPARE(ModulePaths(list), (QStringList{QStringLiteral("Elements/Shelves/Shelf.module"),
                                                 QStringLiteral("Elements/Shelves/More/Shelf2.module")}));
    QTRY_VERIFY(answers.Done());
    QCOMPARE(told, QStringLiteral("Внимание!|Петли входят в комплект двери"));
    m_demo.Undo().undo();
    QVERIFY(!Wardrobe()->m_children.value(QStringLiteral("door_left")));
}

QTEST_MAIN(TestModuleContentWindow)
#include "test_module_content_window.moc"


