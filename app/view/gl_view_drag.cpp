/*
 * Handles drags from the view's registered widgets, and the copy and paste of modules. On enter, a
 * module drag starts an editor drop at the floor point. An element drag instead gathers the
 * selected module's free slots and mounts a trial element in the one nearest the mouse ray. Moves
 * shift the module or remount the element, a drop commits and a leave cancels. m_dragAccepted
 * links the four events, and a KeepUnusedModulesLoaded hold lasts from enter to leave or drop.
 */
#include "gl_view.h"

#include "def_room.h"
#include "gl_draw.h"
#include "log.h"
#include "module.h"
#include "module_config.h"
#include "renderer.h"
#include "slot.h"
#include "scene_notices.h"
#include "tvp_check.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QScopeGuard>

#include <GL/gl.h>

#include <cmath>

// Drag and drop into the view, and copy and paste. A module dragged from the catalogue exists in
// the scene from the moment it enters the view and follows the mouse with the scene manager's
// collision-limited moves; an element dragged from the content dock is mounted on trial in the
// free slot nearest to the mouse. The drop records one undo step.

namespace {

const QString ItemViewMimeType = QStringLiteral("application/x-qabstractitemmodeldatalist");
constexpr float Pi = 3.14159265358979f;

// Whether an entry of the free-slot list may still be used: restoring a slot's instance rebuilds
// its children, and a rule may swap parts of the tree.
bool IsLiveSlot(const SceneManager& scene, const InstanceSlot& s)
{
    TVP_CHECK(s.instance);
    TVP_CHECK(s.slot);
    // Also false once the instance is no longer among the scene's instances; callers skip such
    // entries before computing the slot's world transform.
    return s.instance && s.slot && scene.AllInstances().contains(s.instance);
}

} // namespace

void GLView::SetDragSource(DragKind kind, ModuleConfig* config)
{
    m_dragKind = kind;
    m_dragConfig = config;
}

void GLView::AddDragSourceWidget(QWidget* widget)
{
    if (!widget)
        return;
    // Dead guarded pointers are pruned first, then the widget is added once; a null widget is
    // ignored.
    m_dragSources.removeAll(QPointer<QWidget>());
    if (!m_dragSources.contains(QPointer<QWidget>(widget)))
        m_dragSources.append(widget);
}

bool GLView::IsOwnDragSource(const QObject* source) const
{
    // Drags from another process have no source at all.
    const auto* widget = qobject_cast<const QWidget*>(source);
    if (!widget)
        return false;
    for (const QPointer<QWidget>& own : m_dragSources) {
        // A widget counts as own when it is registered or sits inside a registered one, so a drag
        // from a child of a dock is taken.
        if (own && (own == widget || own->isAncestorOf(widget)))
            return true;
    }
    return false;
}

float GLView::NewModuleTurn(float h)
{
    // Snaps the head angle to the nearest quarter turn and adds a quarter turn. Example: h = 1.6
    // lies within π/4 of π/2, so a = -π/2 and the result is 0; h = 0.3 gives π/2; h = π/4 passes
    // no test and gives π/4.
    const float quarter = Pi / 4.0f;
    float a;
    if (h < quarter)
        a = 0.0f;
    else if (std::fabs(h - Pi / 2.0f) < quarter)
        a = -Pi / 2.0f;
    else if (std::fabs(h - Pi) < quarter)
        a = -Pi;
    else if (std::fabs(h - 3.0f * Pi / 2.0f) < quarter)
        a = -3.0f * Pi / 2.0f;
    else if (h > 7.0f * Pi / 4.0f)
        a = 0.0f;
    else
        a = -h; // exactly on a sector boundary
    return a + Pi / 2.0f;
}

Mat34 GLView::NewModuleTransform() const
{
    return Mat34::Translation(m_camera.GetFloorPoint()) * Mat34::RotationZ(NewModuleTurn(m_camera.GetHeadAngle()));
}

std::shared_ptr<Module> GLView::DragModule() const
{
    if (!m_dragConfig)
        return nullptr;
    std::shared_ptr<Module> module = m_dragConfig->GetModule();
    if (!module) {
        tvp::LogError(tr("Перетаскиваемая конфигурация не относится ни к одному модулю"));
        return nullptr;
    }
    // Loading is tried on demand; a module still not loaded afterwards is logged and refused, as
    // is a config without a module.
    module->EnsureLoaded();
    if (!module->IsLoaded()) {
        tvp::LogError(module->PeekPath() + tr(" - модуль не загружен и не может быть установлен"));
        return nullptr;
    }
    return module;
}

QString GLView::DragName() const
{
    const std::shared_ptr<Module> module = m_dragConfig ? m_dragConfig->GetModule() : nullptr;
    return module ? tvp::CatalogueText(module->GetName()) : QString();
}

void GLView::TellDropNotDone(const QString& text)
{
    // The last line may say what an earlier drop installed: this one says what it did not.
    emit m_sceneManager.Notices().statusText(text.arg(DragName()));
}

InstanceSlot GLView::FindNearestFreeSlot() const
{
    const InstanceSlot* best = nullptr;
    float bestDistance = 100000.0f;
    for (const InstanceSlot& s : m_freeSlots) {
        if (!IsLiveSlot(m_sceneManager, s))
            continue;
        const Vec3 p = ModuleInstance::GetSlotWorldTransform(s).GetTranslation();
        const Vec3 w = p - m_camera.GetRayOrigin();
        // Distance from the slot to the mouse ray, as w less its part along the ray direction.
        // Example: origin at zero, direction (0, 0, -1), slot at (3, 4, -10) leaves (3, 4, 0),
        // length 5.
        const float distance = Length(w - Dot(w, m_camera.GetRayDir()) * m_camera.GetRayDir());
        // Strict comparison keeps the first of equally near slots; a slot 100000 or more away is
        // never chosen.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = &s;
        }
    }
    return best ? InstanceSlot(best->instance, best->slot, best->flag) : InstanceSlot();
}

void GLView::CollectFreeSlots()
{
    // The list holds only the slots the selected module gathers for the dragged module's path;
    // without a selection or a module it stays empty.
    m_freeSlots.clear();
    ModuleInstance* selected = m_editor.SelectedModule();
    const std::shared_ptr<Module> module = m_dragConfig ? m_dragConfig->GetModule() : nullptr;
    if (selected && module)
        selected->CollectFreeSlots(&m_freeSlots, module->PeekPath());
}

void GLView::ForgetTargetSlot()
{
    // Field by field: assigning an empty record counts as a failed check.
    m_targetSlot.instance = nullptr;
    m_targetSlot.slot = nullptr;
    m_targetSlot.flag = false;
}

bool GLView::MountTrialElement()
{
    const std::shared_ptr<Module> module = DragModule();
    if (!m_targetSlot.instance || !m_targetSlot.slot || !module)
        return false;
    const QString slotName = m_targetSlot.slot->GetName();
    // With a trial element already in place it is moved to the new slot; otherwise one is created
    // there.
    if (m_editor.GetTrialElement())
        return m_editor.MoveElementDrop(m_targetSlot.instance, slotName) != nullptr;
    return m_editor.BeginElementDrop(module, m_dragConfig->GetValDir(), m_targetSlot.instance, slotName)
        != nullptr;
}

void GLView::RemoveTrialElement()
{
    m_editor.TakeOutTrialElement();
    // Taking it out rebuilt the children of the slot's instance: the old entries may point at them.
    CollectFreeSlots();
}

void GLView::dragEnterEvent(QDragEnterEvent* event)
{
    // Every enter takes a fresh hold, replacing any left from an earlier drag.
    m_dragKeepsModules = std::make_unique<KeepUnusedModulesLoaded>();
    m_dragAccepted = false;
    // A refused drag sends no leave: its hold ends here.
    const auto releaseIfRefused = qScopeGuard([this] {
        if (!m_dragAccepted)
            m_dragKeepsModules.reset();
    });
    const QStringList formats = event->mimeData() ? event->mimeData()->formats() : QStringList();
    // Refused unless the data is an item-view list, a drag kind and config are set and the source
    // is a registered widget.
    if (formats.isEmpty() || formats.first() != ItemViewMimeType || m_dragKind == DragKind::None || !m_dragConfig
        || !IsOwnDragSource(event->source())) {
        event->ignore();
        return;
    }
    const QPoint pos = event->position().toPoint();
    UpdateMouseRay(pos);

    if (m_dragKind == DragKind::Module) {
        const std::shared_ptr<Module> module = DragModule();
        if (!module) {
            event->ignore();
            return;
        }
        event->acceptProposedAction();
        // A module drag is a copy from the catalogue; the module is placed at once so it shows
        // under the mouse.
        event->setDropAction(Qt::CopyAction);
        m_dragAccepted = true;
        m_editor.BeginDrop(module, m_dragConfig->GetValDir(), NewModuleTransform());
        update();
        return;
    }

    if (m_dragKind == DragKind::Element) {
        // Shared refusal: clears the slot list and target, tells the user and ignores the event,
        // so m_dragAccepted stays false and the guard drops the hold.
        const auto refuse = [this, event] {
            m_freeSlots.clear();
            ForgetTargetSlot();
            TellDropNotDone(tr("Элемент «%1» не будет установлен: у выделенного модуля нет свободного места для него"));
            event->ignore();
        };
        if (!m_editor.SelectedModule()) {
            refuse();
            return;
        }
        CollectFreeSlots();
        const InstanceSlot nearest = FindNearestFreeSlot();
        if (!nearest.instance || !nearest.slot) {
            refuse();
            return;
        }
        m_targetSlot = nearest;
        if (!MountTrialElement()) {
            refuse();
            return;
        }
        event->acceptProposedAction();
        event->setDropAction(Qt::MoveAction);
        m_dragAccepted = true;
        update();
        return;
    }
    event->ignore();
}

void GLView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!m_dragAccepted) {
        event->ignore();
        return;
    }
    // Moves count only after an accepted enter; the mouse ray is refreshed before any placement
    // reads it.
    event->setDropAction(Qt::MoveAction);
    event->accept();
    const QPoint pos = event->position().toPoint();
    UpdateMouseRay(pos);
    m_mousePos = pos;
    m_lastMovePos = pos;

    if (m_dragKind == DragKind::Module) {
        // Shift lifts or lowers the module along the ray; fixed views move it over the floor
        // point; in perspective it slides in a plane facing the camera through the point at the
        // far distance along the view direction.
        if (event->modifiers() & Qt::ShiftModifier) {
            m_editor.MoveTopLevel_Vertical(m_camera.GetRayOrigin(), m_camera.GetRayDir());
        } else if (IsFixedView(m_camera.GetViewType())) {
            m_editor.MoveTopLevel_Orthogonal(m_camera.GetFloorPoint());
        } else {
            const Vec3 through = m_camera.GetEyeLoc() + m_camera.GetZFar() * m_camera.GetViewDir();
            m_editor.SetMovePlane(m_camera.GetViewDir(), through);
            m_editor.MoveTopLevel_Perspective(m_camera.GetRayOrigin(), m_camera.GetRayDir());
        }
        update();
        return;
    }

    if (m_dragKind == DragKind::Element) {
        if (!m_editor.SelectedModule()) {
            tvp::LogWarning(tr("GLView::dragMoveEvent finished (!pParent)"));
            return;
        }
        InstanceSlot t = FindNearestFreeSlot();
        // Nothing changes while the nearest slot is still the target, so the trial element is not
        // remounted on every move.
        if (!t.instance || !t.slot
            || (t.instance == m_targetSlot.instance && t.slot == m_targetSlot.slot))
            return;
        if (m_editor.GetTrialElement()) {
            RemoveTrialElement();
            // The list was gathered again: look the slot up among the new entries.
            t = FindNearestFreeSlot();
            if (!t.instance || !t.slot) {
                ForgetTargetSlot();
                update();
                return;
            }
        }
        m_targetSlot = t;
        MountTrialElement();
        update();
    }
}

void GLView::dragLeaveEvent(QDragLeaveEvent* event)
{
    // The hold ends for every leave; cancelling and the message follow only an accepted drag.
    m_dragKeepsModules.reset();
    event->accept();
    if (!m_dragAccepted)
        return;
    m_dragAccepted = false;
    // Esc, or the mouse gone out of the view: nothing is placed.
    if (m_dragKind == DragKind::Module) {
        m_editor.CancelDrop();
        TellDropNotDone(tr("Модуль «%1» не поставлен: перетаскивание отменено"));
    } else if (m_dragKind == DragKind::Element) {
        m_editor.CancelElementDrop();
        m_freeSlots.clear();
        ForgetTargetSlot();
        TellDropNotDone(tr("Элемент «%1» не установлен: перетаскивание отменено"));
    }
    update();
}

void GLView::dropEvent(QDropEvent* event)
{
    m_dragKeepsModules.reset();
    event->setDropAction(Qt::CopyAction);
    if (!m_dragAccepted) {
        event->ignore();
        return;
    }
    event->accept();
    m_dragAccepted = false;

    // A module drop commits only while the editor still holds the dropped instance.
    if (m_dragKind == DragKind::Module && m_editor.GetDroppedInstance()) {
        m_editor.CommitDrop();
        update();
        return;
    }

    if (m_dragKind == DragKind::Element) {
        // Dropped where it touches other parts, or where no free slot is near: nothing installed.
        if (!m_editor.CommitElementDrop())
            TellDropNotDone(tr("Элемент «%1» не установлен: здесь его не принимает ни одно свободное место"));
        // The slot list and target are cleared whether or not the commit succeeded, so
        // DrawFreeSlots draws nothing afterwards.
        m_freeSlots.clear();
        ForgetTargetSlot();
        update();
    }
}

void GLView::DrawFreeSlots()
{
    if (m_freeSlots.isEmpty())
        return;
    // Each live slot gets a wire cube 0.1 wide around it: the target green, or red while the trial
    // element collides, and the others half-transparent yellow.
    const Vec3 half(0.05f, 0.05f, 0.05f);
    for (const InstanceSlot& s : std::as_const(m_freeSlots)) {
        if (!IsLiveSlot(m_sceneManager, s))
            continue;
        const Vec3 p = ModuleInstance::GetSlotWorldTransform(s).GetTranslation();
        if (s.instance == m_targetSlot.instance && s.slot == m_targetSlot.slot) {
            if (m_editor.IsTrialColliding())
                glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
            else
                glColor4f(0.0f, 1.0f, 0.0f, 1.0f);
        } else {
            glColor4f(1.0f, 1.0f, 0.0f, 0.5f);
        }
        DrawWireBox(Box(p - half, p + half));
    }
}

void GLView::copyModuleAction_triggered()
{
    ModuleInstance* selected = m_editor.SelectedModule();
    if (!selected)
        return;
    // The old config is released before the tree it was built on is replaced; the new config is
    // built on the copied tree that m_copiedTree owns.
    m_copiedConfig.reset();
    m_copiedTree.reset(selected->GetConfig(nullptr));
    m_copiedConfig = std::make_shared<ModuleConfig>(selected->m_pModule, m_copiedTree.get(), false);
    pasteModuleAction->setEnabled(true);
    // Copying counts as using the context selection, so the next press keeps it.
    m_contextSelection = false;
}

void GLView::pasteModuleAction_triggered()
{
    if (!m_copiedConfig || !m_copiedTree)
        return;
    const std::shared_ptr<Module>& module = m_copiedConfig->GetModule();
    if (!module)
        return;
    // The copied tree is pasted at the same floor placement a dropped module gets.
    m_editor.PasteModule(module, m_copiedTree.get(), NewModuleTransform());
    update();
    m_contextSelection = false;
}
