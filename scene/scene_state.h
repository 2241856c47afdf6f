#pragma once

// Empties what the scene library holds: deletes every placed instance (each releases its module
// and its mesh copy), empties the instance registries, forgets the project entries kept for
// their missing modules and leaves the scene manager, if any, holding no instance. For closing a
// project and between tests. Call it before the catalogue's reset: instances hold modules and
// slots.
void ResetSceneState();
