#include "module_instance.h"

#include "box.h"
#include "geometry_instance.h"
#include "log.h"
#include "module.h"
#include "slot.h"
#include "tvp_check.h"

namespace {

const QString SectionSplitter = QStringLiteral("OLMA_SectionSplitter");
const QString SectionFiler = QStringLiteral("OLMA_SectionFiler");

// Whether the pair (a, b) of one tree overlaps, with the slot flags and the section scripts taken
// into account; a is neither b nor one of its ancestors.
bool PairCollides(const ModuleInstance* a, const ModuleInstance* b)
{
    const bool splitterA = a->HasSlotScriptCommand(SectionSplitter);
    const bool splitterB = b->HasSlotScriptCommand(SectionSplitter);
    const bool filerA = a->HasSlotScriptCommand(SectionFiler);
    const bool filerB = b->HasSlotScriptCommand(SectionFiler);
    if (splitterA && splitterB && filerA && filerB) {
        tvp::LogError(ModuleInstance::tr("ModuleInstance::TestCollisionsForChild: строки скрипта OLMA_SectionSplitter и "
                                         "OLMA_SectionFiler в одном слоте."));
    }
    // A section's filler sits between its splitters by design.
    const bool mayCollide = !((splitterB && filerA) || (splitterA && filerB));

    // Both are mounted here; a missing slot counts as one without flags.
    const Slot* slotA = a->m_pSlot.get();
    const Slot* slotB = b->m_pSlot.get();
    if (slotB && slotB->IsInvisible())
        return false;
    if (slotA && slotA->IsInvisible())
        return false;
    if ((slotA && slotA->IsDisableCollisions()) || (slotB && slotB->IsDisableCollisions()))
        return false;
    if (!mayCollide)
        return false;
    return Box::IntersectsTransformed(
        b->m_pModule->GetBoundingBox(), b->m_worldTransform, a->m_pModule->GetBoundingBox(), a->m_worldTransform);
}

} // namespace

bool ModuleInstance::CollectFreeSlots(QList<InstanceSlot>* out, const QString& modulePath)
{
    TVP_CHECK(out);
    if (!out || !m_pModule)
        return false;
    bool found = false;
    for (auto it = m_children.cbegin(); it != m_children.cend(); ++it) {
        if (ModuleInstance* child = it.value()) {
            found = child->CollectFreeSlots(out, modulePath) || found;
            continue;
        }
        const std::shared_ptr<Slot> slot = m_pModule->GetSlot(it.key());
        TVP_CHECK(slot);
        if (!slot || slot->IsInvisible())
            continue;
        // An element in the mirror slot stands where this one would.
        const QString mirrored = slot->GetMirroredSlotNameText();
        if (!mirrored.isEmpty() && m_children.value(mirrored))
            continue;
        if (!slot->ContainsModule(modulePath))
            continue;
        out->append(InstanceSlot(this, slot.get(), true));
        found = true;
    }
    return found;
}

bool ModuleInstance::TestCollisionsForChild(ModuleInstance* element)
{
    TVP_CHECK(element);
    if (!element)
        return false;
    if (element == this) {
        // The new element's own parts are tested against the whole tree in turn.
        ModuleInstance* root = element->GetTopLevel();
        for (ModuleInstance* child : std::as_const(element->m_children)) {
            if (child && root->TestCollisionsForChild(child))
                return true;
        }
        return false;
    }
    if (!IsAncestorOf(element) && m_pModule && element->m_pModule && PairCollides(this, element))
        return true;
    for (ModuleInstance* child : std::as_const(m_children)) {
        if (child && child->TestCollisionsForChild(element))
            return true;
    }
    return false;
}

void ModuleInstance::SetHighlight(int hl)
{
    tvp::LogDebug(
        QStringLiteral("ModuleInstance::SetHighlight(int hl): ") + (m_pModule ? m_pModule->GetPath() : QString()));
    if (m_pGeometryInstance)
        m_pGeometryInstance->m_highlight = hl;
    for (ModuleInstance* child : std::as_const(m_children)) {
        if (child)
            child->SetHighlight(hl);
    }
}
