#pragma once

#include <QString>

#include <memory>

class Base;
class SceneManager;
class ValDir;

// Loads a catalogue file for a command and finds its "modules" folder; null, with the reason
// on standard error, when either is missing.
std::shared_ptr<Base> LoadCatalogue(const QString& path, const QString& who, ValDir** modules);

// What the placed instances of the scene draw: the copies of meshes (an invisible slot places
// none), their triangles and vertices.
struct PlacedMeshCounts
{
    int meshes = 0;
    int triangles = 0;
    int vertices = 0;
};
PlacedMeshCounts CountPlacedMeshes(const SceneManager& scene);
