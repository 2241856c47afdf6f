#include "undo_change_config.h"

#include "module_instance.h"
#include "scene_manager.h"
#include "tvp_check.h"
#include "valdir.h"

namespace Undo {

ChangeConfig::ChangeConfig(SceneManager& scene, const QString& text, const QUuid& id, std::unique_ptr<ValDir> before,
    std::unique_ptr<ValDir> after)
    : MyCommand(scene, text)
    , m_id(id)
    , m_before(std::move(before))
    , m_after(std::move(after))
{
    TVP_CHECK(m_before);
    TVP_CHECK(m_after);
}

ChangeConfig::~ChangeConfig() = default;

bool ChangeConfig::Record(
    const QString& text, ModuleInstance* recorded, const std::function<void()>& change, bool always)
{
    TVP_CHECK(recorded);
    if (!recorded)
        return false;
    // The uuid is taken first: the change may replace what lies below, never the recorded instance.
    const QUuid id = recorded->m_uuid;
    std::unique_ptr<ValDir> before(recorded->GetConfig(nullptr));
    change();
    std::unique_ptr<ValDir> after(recorded->GetConfig(nullptr));
    if (!always && ValDir_Compare(before.get(), after.get()) && ValDir_Compare(after.get(), before.get()))
        return false;
    Push(new ChangeConfig(recorded->Scene(), text, id, std::move(before), std::move(after)));
    return true;
}

void ChangeConfig::undo()
{
    Apply(m_before.get());
}

void ChangeConfig::redo()
{
    if (!IsFirstRedo())
        Apply(m_after.get());
}

void ChangeConfig::Apply(ValDir* config) const
{
    if (!config)
        return;
    ModuleInstance* instance = FindInstance(m_id);
    if (!instance)
        return;
    // Every element of the instance is rebuilt: nothing below it may stay selected.
    instance->Scene().ReleaseWithin(instance);
    instance->SetConfig(config, true);
}

} // namespace Undo
