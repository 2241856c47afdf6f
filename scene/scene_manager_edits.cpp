#include "scene_manager.h"

#include "def_room.h"
#include "log.h"
#include "mat_config.h"
#include "module.h"
#include "module_config.h"
#include "module_instance.h"
#include "renderer.h"
#include "slot.h"
#include "tvp_check.h"
#include "tvp_utils.h"
#include "undo.h"
#include "undo_change_config.h"
#include "undo_change_room.h"
#include "undo_create_top_level_instance.h"
#include "valdir.h"

#include <memory>

ModuleInstance* SceneManager::ExchangeVariant(ModuleInstance* element, ModuleConfig* variant)
{
    TVP_CHECK(element);
    if (!element)
        return nullptr;
    ModuleInstance* parent = element->m_pParent;
    const std::shared_ptr<Slot> slot = element->m_pSlot;
    TVP_CHECK(parent && slot);
    if (!parent || !slot || !variant || !variant->GetModule() || !variant->GetValDir()) {
        // Nothing to mount, or nowhere to mount it: the element stays.
        tvp::LogWarning(QStringLiteral("SceneManager: the variant cannot take the element's place"));
        return nullptr;
    }
    ModuleInstance* mounted = nullptr;
    // What the holds tell of it is told once, as it ends.
    const Edit edit(*this);
    Undo::ChangeConfig::Record(Undo::MyCommand::NamedStepText(Undo::Step::ExchangeVariant, tvp::CatalogueText(variant->GetModule()->GetName())),
        parent, [&] {
        delete element;
        mounted = new ModuleInstance(parent, variant->GetModule(), slot, variant->GetValDir());
        mounted->ApplyOverlayMaterials();
        GetRenderList().Sort();
    });
    return mounted;
}

bool SceneManager::ApplyColourConfig(ModuleInstance* instance, const QString& matConfig)
{
    TVP_CHECK(instance);
    if (!instance)
        return false;
    // A configuration the catalogue lacks changes nothing; GetMatConfig has logged it.
    const MatConfig* config = MatConfig::GetMatConfig(matConfig);
    if (!config || !config->IsOk())
        return false;
    ModuleInstance* owner = instance->GetMaterialOwner();
    if (!owner)
        return false;
    // The whole module is recorded: a colour may reach every element below it. The lists and the
    // report read the configurations the parts are in now.
    Undo::ChangeConfig::Record(
        Undo::MyCommand::NamedStepText(Undo::Step::ChooseColour, MatConfig::OwnColourName(matConfig)),
        instance->GetTopLevel(),
        [&] {
            owner->ApplyMatConfig(matConfig);
            owner->ChangeCurrentConfigIfItIsCorrect();
        });
    return true;
}

bool SceneManager::ApplyMaterialConfig(ModuleInstance* instance, ValDir* config, const QString& name)
{
    TVP_CHECK(instance && config);
    if (!instance || !config)
        return false;
    Undo::ChangeConfig::Record(
        Undo::MyCommand::NamedStepText(Undo::Step::ChooseColour, name), instance->GetTopLevel(),
        [&] {
            instance->SetMaterialConfig(config, true);
            if (ModuleInstance* owner = instance->GetMaterialOwner())
                owner->ChangeCurrentConfigIfItIsCorrect();
        });
    return true;
}

void SceneManager::Mirror(ModuleInstance* instance, Undo::Step step)
{
    TVP_CHECK(instance);
    if (!instance)
        return;
    ModuleInstance* recorded = instance->m_pParent ? instance->m_pParent : instance;
    Undo::ChangeConfig::Record(
        Undo::MyCommand::InstanceStepText(step, instance), recorded, [&] { instance->RebuildMirroredChildren(); });
}

bool SceneManager::MirrorAt(const Vec3& origin, const Vec3& dir)
{
    float best = NoHit;
    ModuleInstance* hit = PickNearest(origin, dir, best);
    if (!hit)
        return false;
    // The rebuild replaces the children, the hit among them.
    Mirror(hit->m_pParent ? hit->m_pParent : hit, Undo::Step::MirrorInView);
    return true;
}

bool SceneManager::SwitchLightAt(const Vec3& origin, const Vec3& dir)
{
    float best = NoHit;
    ModuleInstance* hit = PickNearest(origin, dir, best);
    if (!hit)
        return false;
    ModuleInstance* top = hit->GetTopLevel();
    const bool wasOn = top->IsLightOn();
    const bool flagBefore = top->m_lightOn;
    bool on = !wasOn;
    // The last lit lamp stays on.
    if (!on && ModuleInstance::CountLitLights(*this) <= 1)
        on = true;
    std::unique_ptr<ValDir> before(top->GetConfig(nullptr));
    top->SetLightOn(on);
    // The switch is saved with the project.
    if (top->IsLightOn() != wasOn || top->m_lightOn != flagBefore) {
        std::unique_ptr<ValDir> after(top->GetConfig(nullptr));
        // A piece without a lamp saves no switch: no step, and its flag as it was.
        if (!Undo::Push(new Undo::ChangeConfig(*this, Undo::MyCommand::InstanceStepText(Undo::Step::SwitchLight, top),
                top->m_uuid, std::move(before), std::move(after))))
            top->m_lightOn = flagBefore;
    }
    return true;
}

void SceneManager::ChangeRoom(std::unique_ptr<ValDir> folder)
{
    TVP_CHECK(m_room && folder);
    if (!m_room || !folder)
        return;
    auto before = std::make_unique<ValDir>(nullptr, QStringLiteral("/"));
    m_room->Save(before.get());
    ValDir* after = folder.get();
    auto step = std::make_unique<Undo::ChangeRoom>(
        *this, Undo::MyCommand::StepText(Undo::Step::RoomOptions), std::move(before), std::move(folder));
    // Options given back as they were are no edit: no step, and the project stays as it was.
    if (step->ChangesNothing())
        return;
    // The folder holds the lamp, so the room makes a new one of the same configuration; it is
    // hung again from the middle of the new ceiling.
    step->Apply(after);
    Undo::Push(step.release());
}

void SceneManager::MountElement(ModuleInstance* parent, const QString& slotName, std::unique_ptr<ValDir> before)
{
    TVP_CHECK(parent);
    if (!parent)
        return;
    const ModuleInstance* element = parent->m_children.value(slotName);
    std::unique_ptr<ValDir> after(parent->GetConfig(nullptr));
    Undo::Push(new Undo::ChangeConfig(*this, Undo::MyCommand::InstanceStepText(Undo::Step::MountElement, element),
        parent->m_uuid, std::move(before), std::move(after)));
    // Wherever it was dropped, the element goes into a free slot of the module, maybe behind
    // closed doors: the status bar tells where, by its height in the module (a slot's name is the
    // catalogue's own, "shelf_2", no word for a user).
    if (element && element->m_pModule && parent->m_pModule) {
        emit m_notices.statusText(tr("Элемент «%1» установлен в модуль «%2» на высоте %3")
                                      .arg(tvp::CatalogueText(element->m_pModule->GetName()),
                                          tvp::CatalogueText(parent->m_pModule->GetName()),
                                          tvp::LengthToText(element->m_localTransform.GetTranslation().z)));
    }
    parent->RunSlotMessageScript(ModuleInstance::OnMount, slotName);
}

ModuleInstance* SceneManager::AddModuleCopy(const std::shared_ptr<Module>& module, ValDir* tree, const Mat34& transform)
{
    auto* instance = new ModuleInstance(*this, module, nullptr, transform);
    instance->SetConfig(tree, true);
    instance->RenewIds();
    return instance;
}

ModuleInstance* SceneManager::PlaceModule(const std::shared_ptr<Module>& module, ValDir* tree, const Mat34& transform)
{
    TVP_CHECK(module && tree);
    if (!module || !tree)
        return nullptr;
    ModuleInstance* instance = AddModuleCopy(module, tree, transform);
    GetRenderList().Sort();
    Undo::Push(new Undo::CreateTopLevelInstance(Undo::MyCommand::InstanceStepText(Undo::Step::AddModule, instance), instance));
    return instance;
}

void SceneManager::LiftOntoFloor(ModuleInstance* instance) const
{
    if (!instance || !m_room)
        return;
    const Box box = instance->GetBoundingBox();
    Mat34 world = instance->m_worldTransform;
    world.m[11] += m_room->GetBox().min.z - box.min.z + 0.001f;
    instance->SetWorldTransform(world);
}
