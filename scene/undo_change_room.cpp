/*
 * Swaps the project's room between the folder before and the folder after: undo loads the before
 * folder, each redo after the push's own loads the after one, and Apply reloads the room, places
 * its lamp anew and sorts the render list again.
 */
#include "undo_change_room.h"

#include "def_room.h"
#include "renderer.h"
#include "scene_manager.h"
#include "scoped_gl_context.h"
#include "tvp_check.h"
#include "valdir.h"

namespace Undo {

ChangeRoom::ChangeRoom(
    SceneManager& scene, const QString& text, std::unique_ptr<ValDir> before, std::unique_ptr<ValDir> after)
    : MyCommand(scene, text)
    , m_before(std::move(before))
    , m_after(std::move(after))
{
    TVP_CHECK(m_before);
    TVP_CHECK(m_after);
}

ChangeRoom::~ChangeRoom() = default;

void ChangeRoom::undo()
{
    Apply(m_before.get());
}

void ChangeRoom::redo()
{
    if (IsFirstRedo())
        return;
    Apply(m_after.get());
}

bool ChangeRoom::ChangesNothing() const
{
    return SameTree(m_before.get(), m_after.get());
}

void ChangeRoom::Apply(ValDir* room) const
{
    const std::shared_ptr<DefaultRoom>& target = m_scene.GetRoom();
    // A null folder or a scene without a room leaves the room as it stands.
    if (!room || !target)
        return;
    // The new lamp's mesh and the room's textures are made outside paint.
    ScopedGlContext gl;
    target->Load(room);
    target->PlaceLampInstance();
    m_scene.GetRenderList().Sort();
}

} // namespace Undo
