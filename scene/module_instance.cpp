/*
 * Keeps the tree of placed instances consistent with their scene and modules. An instance
 * registered through Register or RegisterChild is listed by its scene and counted as a user by its
 * module, and an element also sits in its parent's m_children under its slot name. The destructor
 * undoes all of this and deletes the subtree. The walk-up helpers climb through parents while
 * slots allow, and per-tree settings such as ids, alpha and shadow exclusion recurse down
 * m_children.
 */
#include "module_instance.h"

#include "geometry_instance.h"
#include "module.h"
#include "scene_manager.h"
#include "slot.h"
#include "tvp_check.h"

InstanceSlot::InstanceSlot(ModuleInstance* instance_, Slot* slot_, bool flag_)
    : instance(instance_)
    , slot(slot_)
    , flag(flag_)
{ }

InstanceSlot::InstanceSlot(const InstanceSlot& other)
    : instance(other.instance)
    , slot(other.slot)
    , flag(other.flag)
{
    TVP_CHECK(instance && slot);
}

InstanceSlot& InstanceSlot::operator=(const InstanceSlot& other)
{
    instance = other.instance;
    slot = other.slot;
    flag = other.flag;
    TVP_CHECK(instance && slot);
    return *this;
}

ModuleInstance::~ModuleInstance()
{
    // Whatever path deletes an instance, its scene must neither list it nor keep pointing at it.
    // (An element made without a parent has none.)
    if (m_scene)
        m_scene->RemoveInstance(this);

    // The mesh copy goes first: it unregisters from its render list while the module still holds
    // the mesh.
    delete m_pGeometryInstance;
    m_pGeometryInstance = nullptr;

    if (m_pSlot && m_pParent) {
        // operator[] inserts a null entry when the name is absent. Only an entry still pointing at
        // this instance is cleared, so a replacement already in the slot stays.
        ModuleInstance*& entry = m_pParent->m_children[GetSlotName()];
        if (entry == this)
            entry = nullptr;
    }

    // Each child clears its own entry in this map; the copy keeps the walk valid.
    const QMap<QString, ModuleInstance*> children = m_children;
    for (ModuleInstance* child : children)
        delete child;

    // Only a registered instance was counted as a user.
    if (m_registered && m_pModule)
        m_pModule->ReleaseUser();
}

void ModuleInstance::Register()
{
    // A second call, or an instance with no module, does nothing. This way the module's user count
    // rises once per instance, matching the single release in the destructor.
    if (m_registered || !m_pModule)
        return;
    m_pModule->EnsureLoaded();
    m_pModule->AddUser();
    m_scene->AddInstance(this, true);
    m_registered = true;
}

ModuleInstance* ModuleInstance::RegisterChild()
{
    // Returns this in every case, registered or not. An instance without a parent is not
    // registered here.
    if (m_registered || !m_pModule || !m_pParent)
        return this;
    m_pModule->EnsureLoaded();
    m_pModule->AddUser();
    m_pParent->m_children[GetSlotName()] = this;
    // The user's choice replaces an element kept from the file.
    m_pParent->m_keptElements.remove(GetSlotName());
    m_scene->AddInstance(this, false);
    m_registered = true;
    return this;
}

ModuleInstance* ModuleInstance::FindById(const SceneManager& scene, const QUuid& id)
{
    for (ModuleInstance* instance : scene.AllInstances()) {
        if (instance->m_uuid == id)
            return instance;
    }
    return nullptr;
}

bool ModuleInstance::DeleteById(const SceneManager& scene, const QUuid& id)
{
    ModuleInstance* instance = FindById(scene, id);
    if (!instance)
        return false;
    // The destructor removes the instance from its scene and its parent's slot map and deletes its
    // children, so this one delete takes the whole subtree.
    delete instance;
    return true;
}

template <class Stop> ModuleInstance* ModuleInstance::WalkUp(Stop stop)
{
    ModuleInstance* current = this;
    // Stops at the first instance whose slot satisfies stop, or at one with no slot. Example: an
    // element whose slot animates with its parent climbs to the parent, and stops there if that
    // parent's slot does not. A missing parent soft-fails and returns the instance reached.
    while (current->m_pSlot && !stop(*current)) {
        TVP_CHECK(current->m_pParent);
        if (!current->m_pParent)
            break;
        current = current->m_pParent;
    }
    return current;
}

ModuleInstance* ModuleInstance::GetTopLevel()
{
    ModuleInstance* current = this;
    // Unlike WalkUp, this follows parents regardless of slots.
    while (current->m_pParent)
        current = current->m_pParent;
    return current;
}

ModuleInstance* ModuleInstance::GetElement()
{
    return m_pSlot ? this : nullptr;
}

bool ModuleInstance::IsAncestorOf(const ModuleInstance* other) const
{
    // Starts at other's parent, so an instance is never its own ancestor, and a null other gives
    // false.
    for (const ModuleInstance* up = other ? other->m_pParent : nullptr; up; up = up->m_pParent) {
        if (up == this)
            return true;
    }
    return false;
}

bool ModuleInstance::IsAnimating() const
{
    // True when this instance or any ancestor carries the animating mark, so everything inside a
    // moving door counts as animating.
    for (const ModuleInstance* up = this; up; up = up->m_pParent) {
        if (up->m_animating)
            return true;
    }
    return false;
}

ModuleInstance* ModuleInstance::GetBasicItem()
{
    for (ModuleInstance* up = this; up; up = up->m_pParent) {
        // The nearest instance, itself included, whose module is configured for materials; null
        // when there is none up to the top.
        if (up->m_pModule && up->m_pModule->GetConfigKind() == Module::ConfigKind_Materials)
            return up;
    }
    return nullptr;
}

ModuleInstance* ModuleInstance::GetMaterialOwner()
{
    return WalkUp([](const ModuleInstance& i) { return i.m_pSlot->IsNotChangeParentMaterial(); });
}

ModuleInstance* ModuleInstance::GetAnimationRoot()
{
    return WalkUp([](const ModuleInstance& i) { return !i.m_pSlot->IsAnimWithParent(); });
}

ModuleInstance* ModuleInstance::GetSelectableElement()
{
    return WalkUp([](const ModuleInstance& i) { return !i.m_pSlot->IsModuleLocked(); });
}

int ModuleInstance::GetPosId() const
{
    // Only an element has a position. The check is soft, so a top-level instance still returns
    // m_posId.
    TVP_CHECK(m_pSlot);
    return m_posId;
}

bool ModuleInstance::HasSlotScriptCommand(const QString& name) const
{
    // The loop ends at the first instance without a slot, so a top-level instance's own script is
    // never consulted.
    for (const ModuleInstance* current = this; current && current->m_pSlot; current = current->m_pParent) {
        if (current->m_pSlot->GetScript().HasCommand(name))
            return true;
    }
    return false;
}

int ModuleInstance::GetDepth() const
{
    int depth = 0;
    // Example: a top-level instance has depth 0, and an element in one of its slots has depth 1.
    for (const ModuleInstance* up = m_pParent; up; up = up->m_pParent)
        ++depth;
    return depth;
}

QString ModuleInstance::GetSlotName() const
{
    return m_pSlot ? m_pSlot->GetName() : QString();
}

void ModuleInstance::RenewIds()
{
    // Gives the whole subtree fresh uuids, so FindById and running animations, which match by
    // uuid, no longer find it under its old ids.
    m_uuid = QUuid::createUuid();
    for (ModuleInstance* child : std::as_const(m_children)) {
        if (child)
            child->RenewIds();
    }
}

void ModuleInstance::SetAlpha(float transparency)
{
    // Skips null slot entries while the whole subtree takes the same transparency.
    if (m_pGeometryInstance)
        m_pGeometryInstance->SetTransparency(transparency);
    for (ModuleInstance* child : std::as_const(m_children)) {
        if (child)
            child->SetAlpha(transparency);
    }
}

void ModuleInstance::SetShadowExcluded(bool excluded)
{
    if (m_pGeometryInstance)
        m_pGeometryInstance->m_excludedFromShadows = excluded;
    for (ModuleInstance* child : std::as_const(m_children)) {
        if (child)
            child->SetShadowExcluded(excluded);
    }
}
