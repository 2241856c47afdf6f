#include "project_scene.h"

#include "busy_progress.h"
#include "def_room.h"
#include "module_instance.h"
#include "project_file.h"
#include "read_repairs.h"
#include "renderer.h"
#include "scene_manager.h"
#include "texture_worker.h"
#include "valdir.h"
#include "view_state.h"

#include <memory>

namespace {

// Brackets OpenGL work of the texture worker: instances and the room lamp upload meshes.
class WorkerScope
{
public:
    explicit WorkerScope(TextureWorker* worker)
        : m_worker(worker)
    {
        if (m_worker)
            m_worker->Begin();
    }
    ~WorkerScope()
    {
        if (m_worker)
            m_worker->End();
    }
    WorkerScope(const WorkerScope&) = delete;
    WorkerScope& operator=(const WorkerScope&) = delete;

private:
    TextureWorker* m_worker;
};

} // namespace

bool ProjectScene::ReadInstances(SceneManager& scene, ValDir* root, QStringList* notFound)
{
    ValDir* instances = root ? root->FindDir(QString(ProjectFile::Instances)) : nullptr;
    if (!instances)
        return false;
    ModuleInstance::LoadProjectInstances(scene, instances, notFound);
    return true;
}

void ProjectScene::WriteInstances(const SceneManager& scene, ValDir* root)
{
    ValDir* instances = root->FindDir(QString(ProjectFile::Instances));
    if (instances)
        instances->Clear();
    else
        instances = root->NewDir(QString(ProjectFile::Instances));
    ModuleInstance::SaveProjectInstances(scene, instances);
}

ProjectScene::ProjectScene(SceneManager& scene, TextureWorker* worker)
    : m_scene(scene)
    , m_worker(worker)
{
}

void ProjectScene::Clear()
{
    {
        WorkerScope scope(m_worker);
        // Every instance goes, the room lamp too, with the steps that named them and what the
        // user held; nothing of another scene or of the view that shows this one is touched.
        m_scene.Clear();
        if (const std::shared_ptr<DefaultRoom>& room = m_scene.GetRoom())
            room->ResetToDefaults();
        m_scene.GetRenderList().Sort();
    }
}

void ProjectScene::Read(ValDir* root, bool instancesOnly, ViewState* view, QStringList* notFound)
{
    {
        WorkerScope scope(m_worker);
        ReadInstances(m_scene, root, notFound);
        if (!instancesOnly) {
            if (const std::shared_ptr<DefaultRoom>& room = m_scene.GetRoom()) {
                for (const QString& line : room->Load(root->FindDir(QString(ProjectFile::Room))))
                    m_scene.Repairs().Add(line);
            }
            // After the room, whose lamp is a new instance too.
            m_scene.GetRenderList().Sort();
        }
    }
    if (instancesOnly)
        return;
    // The render mode goes with the view state to the view that shows it.
    if (view)
        *view = ViewState::Read(root->FindDir(QString(ProjectFile::View)));
}

void ProjectScene::Write(ValDir* root, const ViewState& view) const
{
    const ProjectFile::SceneFolders folders = WriteRoomAndView(root, view);
    ModuleInstance::SaveProjectInstances(m_scene, folders.instances);
}

SavedInstances ProjectScene::WriteApart(ValDir* root, const ViewState& view) const
{
    WriteRoomAndView(root, view);
    return SavedInstances::Take(m_scene, true);
}

ProjectFile::SceneFolders ProjectScene::WriteRoomAndView(ValDir* root, const ViewState& view) const
{
    // The pieces written before go one by one: a document's command shows its progress meanwhile.
    if (ValDir* old = root->FindDir(QString(ProjectFile::Instances))) {
        while (ValDir* entry = old->GetFirstChildDir()) {
            delete entry;
            tvp::BusyStep();
        }
    }
    const ProjectFile::SceneFolders folders = ProjectFile::PrepareForSave(root);
    if (const std::shared_ptr<DefaultRoom>& room = m_scene.GetRoom())
        room->SaveToProject(folders.room);
    view.Write(folders.view);
    return folders;
}
