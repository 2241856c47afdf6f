#pragma once

#include "project_file.h"
#include "saved_instances.h"

#include <QStringList>

class SceneManager;
class TextureWorker;
class ValDir;
struct ViewState;

// The step between a project's tree and its scene, both ways: the placed instances
// ("Instances"), the room ("Room") and the view state ("View") with the render mode it names,
// which the view that shows the scene applies.
// Owned by the project, over the project's scene, and called on every clear, load and save; it
// reads and writes no file, asks nothing and touches no widget. The room is the scene manager's;
// the texture worker, if any, brackets the uploads of instances and the room lamp.
class ProjectScene
{
public:
    ProjectScene(SceneManager& scene, TextureWorker* worker);
    void SetTextureWorker(TextureWorker* worker) { m_worker = worker; }

    // Every instance gone, the room lamp too; the room back to its defaults. Only this scene
    // changes: no other project's, and not how any view draws.
    void Clear();
    // The instances of a completed tree (ProjectFile::Complete) placed in the scene; unless
    // instancesOnly, its room as well, and its view state (render mode too) into view. notFound, if
    // given, gets what the instances lack (ModuleInstance::LoadProjectInstances); what the read
    // replaced of the instances and the room goes into the scene's Repairs().
    void Read(ValDir* root, bool instancesOnly, ViewState* view, QStringList* notFound = nullptr);
    // The scene and view written into root: "programVersion" set, then "Instances", "Room" and
    // "View" written anew.
    void Write(ValDir* root, const ViewState& view) const;
    // Write with the furniture left out: "Instances" stays empty, and the instances are taken
    // (without debug lines: a copy is made on a timer) for SavedInstances::WriteTo to write there
    // later, on any thread.
    SavedInstances WriteApart(ValDir* root, const ViewState& view) const;

    // The placed instances of root's "Instances" added to scene, without room or view: the
    // tool's and the benchmarks' read. False, with nothing read, when root has no "Instances".
    static bool ReadInstances(SceneManager& scene, ValDir* root, QStringList* notFound = nullptr);
    // root's "Instances" emptied, or made when missing, and the scene's instances written into
    // it; the rest of root is left as it is.
    static void WriteInstances(const SceneManager& scene, ValDir* root);

private:
    // The scene's folders of root made empty, the room and view written into theirs.
    ProjectFile::SceneFolders WriteRoomAndView(ValDir* root, const ViewState& view) const;

    SceneManager& m_scene;
    TextureWorker* m_worker;
};
