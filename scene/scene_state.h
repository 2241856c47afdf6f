#pragma once

// Puts the scene library's diagnostic switches and the move's target box back as at start. Each
// scene holds its own instances and clears them itself (SceneManager::Clear); between tests and
// runs of the tools.
void ResetSceneState();
