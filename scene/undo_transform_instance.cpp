/*
 * Sets the instance, looked up by id each time, to a recorded world transform: the one before on
 * undo, the one after on each redo past the push's own.
 */
#include "undo_transform_instance.h"

#include "module_instance.h"

namespace Undo {

TransformInstance::TransformInstance(
    SceneManager& scene, const QString& text, const QUuid& id, const Mat34& before, const Mat34& after)
    : MyCommand(scene, text)
    , m_id(id)
    , m_before(before)
    , m_after(after)
{ }

void TransformInstance::undo()
{
    Apply(m_before);
}

void TransformInstance::redo()
{
    if (!IsFirstRedo())
        Apply(m_after);
}

void TransformInstance::Apply(const Mat34& world) const
{
    ModuleInstance* instance = FindInstance(m_id);
    // A missing instance makes the step do nothing.
    if (!instance)
        return;
    instance->SetWorldTransform(world);
}

} // namespace Undo
