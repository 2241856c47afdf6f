#include "undo_change_config.h"

#include "module_instance.h"
#include "scene_manager.h"
#include "tvp_check.h"
#include "valdir.h"

#include <vector>

namespace Undo {

namespace {

// A configuration without the ids of its instances: an element put in place afresh, the same as
// the one it replaced, is the same furniture.
std::unique_ptr<ValDir> WithoutIds(const ValDir& config)
{
    std::unique_ptr<ValDir> copy(config.Clone());
    std::vector<ValDir*> folders{ copy.get() };
    while (!folders.empty()) {
        ValDir* folder = folders.back();
        folders.pop_back();
        folder->RemoveValue(QStringLiteral("uuid"));
        for (ValDir* child = folder->GetFirstChildDir(); child; child = child->GetNextSiblingDir())
            folders.push_back(child);
    }
    return copy;
}

} // namespace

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

bool ChangeConfig::Record(const QString& text, ModuleInstance* recorded, const std::function<void()>& change)
{
    TVP_CHECK(recorded);
    if (!recorded)
        return false;
    // The uuid is taken first: the change may replace what lies below, never the recorded instance.
    const QUuid id = recorded->m_uuid;
    std::unique_ptr<ValDir> before(recorded->GetConfig(nullptr));
    change();
    std::unique_ptr<ValDir> after(recorded->GetConfig(nullptr));
    return Push(new ChangeConfig(recorded->Scene(), text, id, std::move(before), std::move(after)));
}

bool ChangeConfig::ChangesNothing() const
{
    return m_before && m_after && SameTree(WithoutIds(*m_before).get(), WithoutIds(*m_after).get());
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
