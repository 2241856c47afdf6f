#include "explore_base_window.h"

#include "base_tree_item.h"
#include "gl_view.h"
#include "log.h"
#include "mat_config.h"
#include "module.h"
#include "module_config.h"
#include "module_items.h"
#include "tvp_check.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>

#include <algorithm>
#include <cmath>

namespace {

// Catalogue texts compared by the search, translated in the browser's context.
QString SearchText(const QString& stored)
{
    return tvp::CatalogueText(stored, "ExploreBaseWindow");
}

// Sizes count in whole millimetres, halves upwards.
int RoundedSize(float value)
{
    return int(std::floor(double(value) + 0.5));
}

bool WithinLimits(int value, int min, int max)
{
    return (min == 0 || value >= min) && (max == 0 || value <= max);
}

} // namespace

ExploreBaseWindow::ExploreBaseWindow(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : QDockWidget(parent, flags)
{
    setObjectName(title);
    setWindowTitle(objectName());

    auto* inner = new QWidget(this);
    m_ui.setupUi(inner);

    auto* viewModeMenu = new QMenu(QStringLiteral("One"), m_ui.viewModeButton);
    m_tableAction = new QAction(tr("Table"), this);
    m_tableAction->setCheckable(true);
    m_iconsAction = new QAction(tr("Icons"), this);
    m_iconsAction->setCheckable(true);
    viewModeMenu->addAction(m_tableAction);
    viewModeMenu->addAction(m_iconsAction);
    m_ui.viewModeButton->setMenu(viewModeMenu);
    connect(viewModeMenu, &QMenu::triggered, this, &ExploreBaseWindow::viewModeActionTriggered);

    connect(m_ui.listWidget, &QListWidget::currentItemChanged, this, &ExploreBaseWindow::listWidget_currentItemChanged);
    connect(m_ui.listWidget, &QListWidget::itemPressed, this, &ExploreBaseWindow::listWidget_itemPressed);
    connect(m_ui.listWidget, &QListWidget::itemClicked, this, &ExploreBaseWindow::listWidget_itemClicked);
    connect(m_ui.treeWidget, &QTreeWidget::currentItemChanged, this, &ExploreBaseWindow::treeWidget_currentItemChanged);
    connect(m_ui.treeWidget, &QTreeWidget::itemPressed, this, &ExploreBaseWindow::treeWidget_itemPressed);
    connect(m_ui.treeWidget, &QTreeWidget::itemClicked, this, &ExploreBaseWindow::treeWidget_itemClicked);
    connect(m_ui.listWidget, &QListWidget::itemActivated, this, &ExploreBaseWindow::listWidget_itemActivated);
    connect(m_ui.treeWidget, &QTreeWidget::itemActivated, this, &ExploreBaseWindow::treeWidget_itemActivated);
    connect(m_ui.baseTreeWidget, &QTreeWidget::currentItemChanged, this,
        &ExploreBaseWindow::baseTreeWidget_currentItemChanged);
    connect(m_ui.backButton, &QPushButton::clicked, this, &ExploreBaseWindow::backButtonClicked);
    connect(m_ui.showBaseButton, &QPushButton::clicked, this, &ExploreBaseWindow::showBaseButton_clicked);
    connect(m_ui.showSearchButton, &QPushButton::clicked, this, &ExploreBaseWindow::showSearchButton_clicked);
    connect(m_ui.baseDockWidget->toggleViewAction(), &QAction::toggled, this,
        &ExploreBaseWindow::toggleShowTopStackedWidget);
    connect(m_ui.searchDockWidget->toggleViewAction(), &QAction::toggled, this,
        &ExploreBaseWindow::toggleShowTopStackedWidget);
    connect(m_ui.iconSizeSlider, &QSlider::valueChanged, this, &ExploreBaseWindow::iconSizeChanged);
    connect(m_ui.startSearchButton, &QPushButton::clicked, this, &ExploreBaseWindow::startSearchButton_clicked);
    connect(m_ui.clearSearchButton, &QPushButton::clicked, this, &ExploreBaseWindow::clearSearchButton_clicked);

    m_iconsAction->setChecked(true);
    viewModeActionTriggered(m_iconsAction);
    setWidget(inner);
    m_ui.iconSizeSlider->setValue(2);
    iconSizeChanged(2);
    m_ui.treeWidget->sortByColumn(1, Qt::AscendingOrder);
    m_ui.treeWidget->setAcceptDrops(false);
    m_ui.listWidget->setAcceptDrops(false);
    m_ui.treeWidget->setAutoScroll(false);
    m_ui.listWidget->setAutoScroll(false);
}

QList<QWidget*> ExploreBaseWindow::DragSourceWidgets() const
{
    return { m_ui.treeWidget, m_ui.listWidget };
}

void ExploreBaseWindow::SetRootFolder(BaseTreeItem* root, const ValDir* catalogue)
{
    TVP_CHECK(root);
    if (!root)
        return;
    const QString rootName = catalogue ? catalogue->GetString(QStringLiteral("_rootName"), QString()) : QString();
    if (!rootName.isEmpty())
        root->setData(0, Qt::DisplayRole, tvp::CatalogueText(rootName));
    if (root->treeWidget() != m_ui.baseTreeWidget)
        m_ui.baseTreeWidget->addTopLevelItem(root);
    m_ui.baseTreeWidget->setCurrentItem(root);
}

void ExploreBaseWindow::ClearCatalogue()
{
    ClearViews();
    while (m_ui.baseTreeWidget->topLevelItemCount() > 0)
        delete m_ui.baseTreeWidget->takeTopLevelItem(0);
    m_ui.searchCipherBox->clear();
    m_ui.searchLineBox->clear();
    m_ui.searchMaterialBox->clear();
    emit dragSourceChanged(DragKind::None, nullptr);
}

void ExploreBaseWindow::ClearViews()
{
    m_ui.treeWidget->clear();
    m_ui.listWidget->clear();
}

// Drag sources

void ExploreBaseWindow::SetDragSource(const ModuleConfigItem* configItem, const ModuleItem* moduleItem)
{
    DragKind kind = DragKind::None;
    ModuleConfig* config = nullptr;
    if (configItem) {
        kind = DragKind::Module;
        config = configItem->m_moduleConfig;
    } else if (moduleItem) {
        kind = DragKind::Module;
        config = moduleItem->m_module ? moduleItem->m_module->GetBasicConfig() : nullptr;
    }
    emit dragSourceChanged(kind, config);
}

void ExploreBaseWindow::SetDragSourceFromListItem(QListWidgetItem* item)
{
    SetDragSource(dynamic_cast<ModuleConfigListItem*>(item), dynamic_cast<ModuleListItem*>(item));
}

void ExploreBaseWindow::SetDragSourceFromTreeItem(QTreeWidgetItem* item)
{
    SetDragSource(dynamic_cast<ModuleConfigTreeItem*>(item), dynamic_cast<ModuleTreeItem*>(item));
}

void ExploreBaseWindow::listWidget_currentItemChanged(QListWidgetItem* current, QListWidgetItem*)
{
    SetDragSourceFromListItem(current);
}

void ExploreBaseWindow::listWidget_itemPressed(QListWidgetItem* item)
{
    SetDragSourceFromListItem(item);
}

void ExploreBaseWindow::listWidget_itemClicked(QListWidgetItem* item)
{
    SetDragSourceFromListItem(item);
}

void ExploreBaseWindow::treeWidget_currentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem*)
{
    SetDragSourceFromTreeItem(current);
}

void ExploreBaseWindow::treeWidget_itemPressed(QTreeWidgetItem* item, int)
{
    SetDragSourceFromTreeItem(item);
}

void ExploreBaseWindow::treeWidget_itemClicked(QTreeWidgetItem* item, int)
{
    SetDragSourceFromTreeItem(item);
}

// Folders and modules

void ExploreBaseWindow::ShowFolder(QTreeWidgetItem* current)
{
    auto* folder = dynamic_cast<BaseTreeItem*>(current);
    if (!folder)
        return;
    ClearViews();
    FillExploreItems(folder, m_ui.treeWidget, m_ui.listWidget);
    for (int column = 0; column <= 5; ++column)
        m_ui.treeWidget->resizeColumnToContents(column);
    m_ui.baseTreeWidget->setHeaderLabel(folder->GetCaption());
}

void ExploreBaseWindow::baseTreeWidget_currentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem*)
{
    ShowFolder(current);
}

void ExploreBaseWindow::OpenFolder(QTreeWidgetItem* folder, bool always)
{
    if (always || m_ui.baseTreeWidget->currentItem() != folder) {
        m_ui.baseTreeWidget->setCurrentItem(folder);
        m_ui.baseTreeWidget->scrollToItem(folder);
        if (QTreeWidgetItem* parent = folder->parent())
            parent->setExpanded(true);
    }
    m_showingConfigs = false;
}

void ExploreBaseWindow::listWidget_itemActivated(QListWidgetItem* item)
{
    if (!item)
        return;
    if (auto* folderItem = dynamic_cast<ModulesDirListItem*>(item)) {
        TVP_CHECK(folderItem->m_folder);
        if (folderItem->m_folder)
            OpenFolder(folderItem->m_folder, false);
    } else if (auto* moduleItem = dynamic_cast<ModuleListItem*>(item)) {
        // Clearing deletes the item.
        Module* module = moduleItem->m_module;
        ClearViews();
        FillConfigItems(module, m_ui.treeWidget, m_ui.listWidget);
        m_showingConfigs = true;
        m_configsFromSearch = m_searching;
    }
}

void ExploreBaseWindow::treeWidget_itemActivated(QTreeWidgetItem* item, int)
{
    if (!item)
        return;
    if (auto* folderItem = dynamic_cast<ModulesDirTreeItem*>(item)) {
        TVP_CHECK(folderItem->m_folder);
        if (folderItem->m_folder)
            OpenFolder(folderItem->m_folder, true);
    } else if (auto* moduleItem = dynamic_cast<ModuleTreeItem*>(item)) {
        Module* module = moduleItem->m_module;
        ClearViews();
        FillConfigItems(module, m_ui.treeWidget, m_ui.listWidget);
        m_showingConfigs = true;
        m_configsFromSearch = m_searching;
    }
}

void ExploreBaseWindow::backButtonClicked()
{
    QTreeWidgetItem* current = m_ui.baseTreeWidget->currentItem();
    if (!current)
        return;
    ShowFolder(current);
    if (m_showingConfigs) {
        // The folder shows already; configurations opened from the results go back to them.
        if (m_searching && m_configsFromSearch)
            startSearchButton_clicked();
        m_showingConfigs = false;
    } else if (QTreeWidgetItem* parent = current->parent()) {
        m_ui.baseTreeWidget->scrollToItem(parent);
        m_ui.baseTreeWidget->setCurrentItem(parent);
    }
}

// Pages and views

void ExploreBaseWindow::showBaseButton_clicked(bool checked)
{
    if (checked) {
        m_ui.showSearchButton->setChecked(false);
        m_ui.topStackedWidget->setCurrentIndex(0);
        m_ui.topStackedWidget->show();
        m_ui.baseDockWidget->show();
        m_searching = false;
    } else {
        m_ui.topStackedWidget->hide();
    }
}

void ExploreBaseWindow::showSearchButton_clicked(bool checked)
{
    if (checked) {
        m_ui.showBaseButton->setChecked(false);
        m_ui.topStackedWidget->setCurrentIndex(1);
        m_ui.topStackedWidget->show();
        m_ui.searchDockWidget->show();
        m_searching = true;
    } else {
        m_ui.topStackedWidget->hide();
        m_searching = false;
    }
}

void ExploreBaseWindow::toggleShowTopStackedWidget(bool visible)
{
    // The inner docks say hidden also when this dock hides them with itself; only their own
    // closing hides the tree.
    if (!visible && !isVisible())
        return;
    m_ui.topStackedWidget->setVisible(visible);
    if (!visible) {
        m_ui.showBaseButton->setChecked(false);
        m_ui.showSearchButton->setChecked(false);
        m_searching = false;
    }
}

void ExploreBaseWindow::viewModeActionTriggered(QAction* action)
{
    if (action == m_tableAction) {
        m_tableAction->setChecked(true);
        m_iconsAction->setChecked(false);
        m_ui.stackedWidget->setCurrentIndex(0);
    } else if (action == m_iconsAction) {
        m_iconsAction->setChecked(true);
        m_tableAction->setChecked(false);
        m_ui.stackedWidget->setCurrentIndex(1);
    }
}

void ExploreBaseWindow::iconSizeChanged(int value)
{
    const int size = 33 * value + 16;
    m_ui.treeWidget->setIconSize(QSize(size, size));
    m_ui.listWidget->setIconSize(QSize(size, size));
    m_ui.listWidget->setGridSize(QSize(33 * value + 36, 33 * value + 56));
}

void ExploreBaseWindow::keyPressEvent(QKeyEvent* event)
{
    tvp::LogDebug(QStringLiteral("ExploreBaseWindow::keyPressEvent key = %1").arg(event->key()));
    // Only the keypad's Enter: the main Return key reaches the search through the button's shortcut.
    if (event->key() == Qt::Key_Enter) {
        startSearchButton_clicked();
        event->accept();
    }
}

// Search

void ExploreBaseWindow::FillSearchFields()
{
    m_ui.searchCipherBox->addItems(g_moduleCodePaths);
    m_ui.searchCipherBox->setEditText(QString());
    for (const QString& line : g_lineNames)
        m_ui.searchLineBox->addItem(line);
    m_ui.searchLineBox->setEditText(QString());
    MatConfig::FillComboBox(m_ui.searchMaterialBox);
}

void ExploreBaseWindow::startSearchButton_clicked()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ClearViews();

    const QString code = m_ui.searchCipherBox->currentText();
    const QString keywords = m_ui.searchKeywordsBox->currentText();
    const QString line = m_ui.searchLineBox->currentText();
    const QString colour = m_ui.searchMaterialBox->currentData().toString();
    const int widthMin = m_ui.searchWidthMinBox->value();
    const int widthMax = m_ui.searchWidthMaxBox->value();
    const int heightMin = m_ui.searchHeightMinBox->value();
    const int heightMax = m_ui.searchHeightMaxBox->value();
    const int depthMin = m_ui.searchDepthMinBox->value();
    const int depthMax = m_ui.searchDepthMaxBox->value();

    if (code.isEmpty() && keywords.isEmpty() && line.isEmpty() && colour.isEmpty() && widthMin == 0 && widthMax == 0
        && heightMin == 0 && heightMax == 0 && depthMin == 0 && depthMax == 0) {
        QApplication::restoreOverrideCursor();
        QMessageBox::information(this, tr("Search"), tr("Need to fill almost one field."), QMessageBox::Ok);
        return;
    }

    if (m_ui.searchKeywordsBox->findText(keywords, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
        m_ui.searchKeywordsBox->addItem(keywords);

    const QStringList words = keywords.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    const QStringList lineParts = line.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    const QString normalisedCode = QString(code).replace(QLatin1Char(','), QLatin1Char('.'));

    // Rows added to a sorted table are sorted again and again; one stable sort at the end gives
    // the same order.
    m_ui.treeWidget->setSortingEnabled(false);
    for (const std::shared_ptr<Module>& module : std::as_const(g_modules)) {
        module->EnsureLoaded();
        const bool basicItem = module->GetConfigKind() == Module::ConfigKind_Materials;
        if (!colour.isEmpty() && !basicItem)
            continue;
        if (!code.isEmpty()
            && !SearchText(module->GetCode())
                    .replace(QLatin1Char(','), QLatin1Char('.'))
                    .contains(normalisedCode, Qt::CaseInsensitive))
            continue;
        if (!keywords.isEmpty()) {
            const QString name = SearchText(module->GetName());
            if (!std::all_of(words.begin(), words.end(),
                    [&name](const QString& word) { return name.contains(word, Qt::CaseInsensitive); }))
                continue;
        }
        if (!line.isEmpty()) {
            const QString moduleLine = SearchText(module->GetLine());
            if (std::none_of(lineParts.begin(), lineParts.end(),
                    [&moduleLine](const QString& part) { return moduleLine.contains(part, Qt::CaseInsensitive); }))
                continue;
        }
        if (!WithinLimits(RoundedSize(module->GetWidth()), widthMin, widthMax)
            || !WithinLimits(RoundedSize(module->GetHeight()), heightMin, heightMax)
            || !WithinLimits(RoundedSize(module->GetDepth()), depthMin, depthMax))
            continue;
        if (!colour.isEmpty()) {
            bool found = false;
            for (const std::shared_ptr<ModuleConfig>& config : module->GetConfigs()) {
                if (config->GetName() == colour) {
                    found = true;
                    break;
                }
                const MatConfig* matConfig = MatConfig::GetMatConfig(config->GetName());
                if (matConfig && !matConfig->GetName().isEmpty()) {
                    const QString head = SearchText(matConfig->GetHeadConfig());
                    tvp::LogDebug(QStringLiteral("ExploreBaseWindow::startSearchButton_clicked: headConfig == ") + head);
                    if (head == colour) {
                        tvp::LogDebug(QStringLiteral(
                            "ExploreBaseWindow::startSearchButton_clicked: headConfig == searchMaterial"));
                        found = true;
                        break;
                    }
                }
            }
            if (!found)
                continue;
        }
        if (module->GetConfigs().size() < 2 || basicItem) {
            ModuleConfig* basic = module->GetBasicConfig();
            new ModuleConfigTreeItem(m_ui.treeWidget, basic);
            new ModuleConfigListItem(m_ui.listWidget, basic);
        } else {
            new ModuleTreeItem(m_ui.treeWidget, module.get());
            new ModuleListItem(m_ui.listWidget, module.get());
        }
    }
    m_ui.treeWidget->setSortingEnabled(true);

    for (int column = 0; column <= 4; ++column)
        m_ui.treeWidget->resizeColumnToContents(column);
    QApplication::restoreOverrideCursor();
}

void ExploreBaseWindow::clearSearchButton_clicked()
{
    for (QComboBox* box : { m_ui.searchCipherBox, m_ui.searchKeywordsBox, m_ui.searchLineBox }) {
        const int empty = box->findText(QString(), Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (empty >= 0)
            box->setCurrentIndex(empty);
        else
            box->setEditText(QString());
    }
    for (QSpinBox* box : { m_ui.searchWidthMinBox, m_ui.searchWidthMaxBox, m_ui.searchHeightMinBox,
             m_ui.searchHeightMaxBox, m_ui.searchDepthMinBox, m_ui.searchDepthMaxBox })
        box->setValue(0);
}
