/*
 * Sets both diagnostic globals false: collisions count, their boxes hidden.
 */
#include "scene_state.h"

#include "scene_manager.h"

void ResetSceneState()
{
    g_collisionsDisabled = false;
    g_showCollisionBoxes = false;
}
