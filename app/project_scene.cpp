/*
 * Moves a project tree into and out of the GL view. Clear resets the camera, the scene state, the
 * room and the modes for a new project. Read loads the instances and, unless only instances are
 * asked for, the room, the camera, the view type and the render mode. Write collects the same
 * parts into the tree's folders. The readModes and showModes callbacks let the owner supply and
 * display the projection and render-mode buttons. Every step tolerates a null view.
 */
#include "project_scene.h"

#include "central_widget.h"
#include "def_room.h"
#include "gl_view.h"
#include "module_instance.h"
#include "program_globals.h"
#include "project_events.h"
#include "project_file.h"
#include "renderer.h"
#include "scene_state.h"
#include "texture_worker.h"
#include "valdir.h"

#include <memory>
#include <optional>
#include <utility>

namespace {

// Brackets OpenGL work of the view's texture worker: instances and the room lamp upload meshes.
class WorkerScope
{
public:
    // The worker is null when the view is; End runs whenever the scope is left, by any path.
    explicit WorkerScope(GLView* view)
        : m_worker(view ? view->GetTextureWorker() : nullptr)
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

// Either callback may be empty; Show and Write check before calling.
ProjectScene::ProjectScene(GLView* view, ReadModes readModes, ShowModes showModes)
    : m_view(view)
    , m_readModes(std::move(readModes))
    , m_showModes(std::move(showModes))
{
}

// An empty callback makes this a no-op.
void ProjectScene::Show(const ViewModes& modes) const
{
    if (m_showModes)
        m_showModes(modes);
}

void ProjectScene::Clear()
{
    tvp::AboutToReplaceProject();
    {
        // The worker scope closes before the buttons, view type and render mode are set below.
        WorkerScope scope(m_view);
        if (m_view)
            m_view->ResetCamera(true);
        // Every instance goes, the room lamp too; the scene manager lets go of them.
        ResetSceneState();
        if (const std::shared_ptr<DefaultRoom> room = m_view ? m_view->GetRoom() : nullptr)
            room->ResetToDefaults();
        Renderer::Sort();
    }
    // The buttons are shown as 0, 0, while the view type and render mode are set directly after.
    Show(ViewModes{ 0, 0 });
    if (m_view)
        m_view->SetViewType(ViewType::Perspective, true);
    SetRenderMode(RenderRealistic);
}

void ProjectScene::Read(ValDir* root, bool instancesOnly)
{
    // The pause is held for a full read only, and it is released when the function returns.
    std::optional<GLView::PaintPause> pause;
    if (!instancesOnly && m_view)
        pause.emplace(m_view);
    ValDir* view = root->FindDir(QString(ProjectFile::View));
    {
        WorkerScope scope(m_view);
        ModuleInstance::LoadProjectInstances(root->FindDir(QString(ProjectFile::Instances)));
        if (!instancesOnly) {
            if (const std::shared_ptr<DefaultRoom> room = m_view ? m_view->GetRoom() : nullptr)
                room->Load(root->FindDir(QString(ProjectFile::Room)));
            // After the room, whose lamp is a new instance too.
            Renderer::Sort();
        }
    }
    // Instances only: the room, camera, buttons and modes stay as they were.
    if (instancesOnly)
        return;
    if (m_view)
        m_view->LoadView(view);
    // Both values default to 0 when their keys are missing.
    const int projType = view->GetInt(QString(ProjectFile::projType), 0);
    const int renderMode = view->GetInt(QString(ProjectFile::renderMode), 0);
    // A value that names no button leaves the modes shown, the view type and the mode as they are.
    Show(ViewModes{ projType, renderMode });
    // A negative result, for a value that names no button, leaves the view type unchanged.
    const int type = CentralWidget::ViewTypeOfProjButton(projType);
    if (type >= 0 && m_view)
        m_view->SetViewType(ViewType(type), false);
    // Only 0 to 4 are applied; for example, 7 reaches Show but leaves the render mode as it is.
    if (renderMode >= 0 && renderMode <= 4)
        SetRenderMode(renderMode);
    if (m_view)
        m_view->update();
}

void ProjectScene::Write(ValDir* root) const
{
    const ProjectFile::SceneFolders folders = ProjectFile::PrepareForSave(root);
    ModuleInstance::SaveProjectInstances(folders.instances);
    if (const std::shared_ptr<DefaultRoom> room = m_view ? m_view->GetRoom() : nullptr)
        room->SaveToProject(folders.room);
    if (m_view)
        m_view->SaveView(folders.view);
    // Without readModes, a default ViewModes is written.
    const ViewModes modes = m_readModes ? m_readModes() : ViewModes();
    ProjectFile::WriteViewButtons(folders.view, modes.projType, modes.renderMode);
}
