/*
 * Builds the view's context menu once and fills it on each right click: the material under the
 * mouse is named, a pick selects there, and the actions are enabled from the selection.
 * m_contextSelection marks a selection made by that pick, so the next mouse press clears it unless
 * an action was chosen. The selection-changed connection keeps copy and delete in step with
 * selections made elsewhere.
 */
#include "gl_view.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QIcon>
#include <QMenu>

// The view's context menu: a right click selects the element and the module under the mouse and
// offers to select, delete, copy or paste, and names the material there.

void GLView::CreateContextMenu()
{
    // Actions are parented to the view; a null icon path leaves the action without an icon.
    const auto make = [this](const char* icon, const QString& text) {
        auto* action = new QAction(this);
        if (icon)
            action->setIcon(QIcon(QString::fromLatin1(icon)));
        action->setText(text);
        return action;
    };
    selectModuleAction = make(":/icons/images/context_sel.png", tr("Выделить модуль"));
    deleteModuleAction = make(":/icons/images/context_Unsel.png", tr("Удалить модуль"));
    deleteModuleAction->setShortcut(QKeySequence(Qt::Key_Delete));
    copyModuleAction = make(":/icons/images/context_copy.png", tr("Копировать модуль"));
    // Copy and paste start disabled: copy waits for a selected module, paste for something copied.
    copyModuleAction->setEnabled(false);
    pasteModuleAction = make(":/icons/images/context_paste.png", tr("Вставить модуль"));
    pasteModuleAction->setEnabled(false);
    selectElementAction = make(":/icons/images/context_selEl.png", tr("Выделить элемент"));
    deleteElementAction = make(":/icons/images/context_UnselEl.png", tr("Удалить элемент"));
    materialAction = make(nullptr, tr("Материал"));

    connect(selectModuleAction, &QAction::triggered, this, &GLView::selectModuleAction_triggered);
    connect(deleteModuleAction, &QAction::triggered, this, &GLView::deleteModuleAction_triggered);
    connect(copyModuleAction, &QAction::triggered, this, &GLView::copyModuleAction_triggered);
    // Copying and deleting need a selected module, however it was selected (Del in the view
    // deletes it too).
    deleteModuleAction->setEnabled(false);
    connect(&m_editor.Selection(), &SceneSelection::Changed, this, [this]() {
        const bool module = m_editor.SelectedModule() != nullptr;
        copyModuleAction->setEnabled(module);
        deleteModuleAction->setEnabled(module);
    });
    connect(pasteModuleAction, &QAction::triggered, this, &GLView::pasteModuleAction_triggered);
    connect(selectElementAction, &QAction::triggered, this, &GLView::selectElementAction_triggered);
    connect(deleteElementAction, &QAction::triggered, this, &GLView::deleteElementAction_triggered);

    m_contextMenu = new QMenu(this);
    m_contextMenu->addAction(selectModuleAction);
    m_contextMenu->addAction(deleteModuleAction);
    m_contextMenu->addAction(copyModuleAction);
    m_contextMenu->addAction(pasteModuleAction);
    m_contextMenu->addSeparator();
    m_contextMenu->addAction(selectElementAction);
    m_contextMenu->addAction(deleteElementAction);
    m_contextMenu->addSeparator();
    m_contextMenu->addAction(materialAction);
}

void GLView::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    UpdateMouseRay(event->pos());
    // An empty group name means no material under the mouse, and the material entry is shown
    // disabled.
    const QString name = m_sceneManager.PickMaterialGroup(m_camera.GetRayOrigin(), m_camera.GetRayDir());
    if (!name.isEmpty()) {
        materialAction->setEnabled(true);
        materialAction->setText(tr("Материал: ") + name);
    } else {
        materialAction->setEnabled(false);
        materialAction->setText(tr("Материал: нет"));
    }
    if (m_editor.PickInstance(3, m_camera.GetRayOrigin(), m_camera.GetRayDir()))
        update();
    const bool element = m_editor.SelectedElement() != nullptr;
    selectElementAction->setEnabled(element);
    deleteElementAction->setEnabled(element && m_editor.CanDeleteSelectedElement());
    const bool module = m_editor.SelectedModule() != nullptr;
    selectModuleAction->setEnabled(module);
    deleteModuleAction->setEnabled(module);
    copyModuleAction->setEnabled(module);
    // With a module under the mouse paste is off; otherwise it is turned on if something was
    // copied, and left as it was if not.
    if (module)
        pasteModuleAction->setEnabled(false);
    else if (m_copiedConfig)
        pasteModuleAction->setEnabled(true);
    // Set before exec so an action chosen from the menu can clear it; otherwise the next press
    // drops this selection.
    m_contextSelection = true;
    // exec blocks until the menu closes, so the paste state below is restored only afterwards.
    m_contextMenu->exec(event->globalPos());
    // Ctrl+V and the Edit menu paste whatever is selected.
    pasteModuleAction->setEnabled(m_copiedConfig != nullptr);
}

void GLView::selectModuleAction_triggered()
{
    // Dropping the element leaves only the module selected.
    m_editor.SetSelectedElement(nullptr);
    m_contextSelection = false;
}

void GLView::deleteModuleAction_triggered()
{
    // The element selection is cleared first so that DeleteSelected takes the module.
    m_editor.SetSelectedElement(nullptr);
    if (m_editor.DeleteSelected())
        update();
    m_contextSelection = false;
}

void GLView::selectElementAction_triggered()
{
    // Clearing the module leaves only the element selected.
    m_editor.SetSelectedModule(nullptr);
    m_contextSelection = false;
}

void GLView::deleteElementAction_triggered()
{
    // The element goes before the module; the module stays selected.
    const bool deleted = m_editor.DeleteSelected();
    if (deleted)
        update();
    m_contextSelection = false;
}
