#pragma once

// The demo project in a scene shown by the 3D view, until the project commands can open it: the
// demo catalogue and project are opened with the view's texture worker begun, as the program's
// catalogue loading does, and the project's instances and room go into the scene and its room.
// Only tests that link the scene, demo_content and demo_project include it.

#include "demo_project_fixture.h"

#include "def_room.h"
#include "module_instance.h"
#include "renderer.h"
#include "scene_manager.h"
#include "scene_state.h"
#include "texture_worker.h"
#include "valdir.h"

#include <QString>

#include <memory>

namespace fixture {

class DemoScene
{
public:
    // The scene, the worker and the room are the view's (GLView::GetSceneManager,
    // GetTextureWorker, GetRoom); the view need not be shown. False with the reason in Error().
    bool Open(SceneManager& scene, TextureWorker* worker, std::shared_ptr<DefaultRoom> room)
    {
        m_scene = &scene;
        m_worker = worker;
        m_room = std::move(room);
        if (m_worker)
            m_worker->Begin();
        const bool opened = m_demo.Open(DemoProject::WithoutTextureWorker);
        if (opened)
            Load();
        if (m_worker)
            m_worker->End();
        return opened;
    }

    // The project's instances and room, again; what the scene held before goes.
    void Load()
    {
        m_scene->Clear();
        ResetSceneState();
        ValDir* project = m_demo.Project();
        ModuleInstance::LoadProjectInstances(*m_scene, project->FindDir(QStringLiteral("Instances")));
        if (m_room)
            m_room->Load(project->FindDir(QStringLiteral("Room")));
        m_scene->GetRenderList().Sort();
    }

    // The scene's instances go before the catalogue they come from.
    void Close()
    {
        if (m_worker)
            m_worker->Begin();
        if (m_scene)
            m_scene->Clear();
        m_demo.Close();
        if (m_worker)
            m_worker->End();
        m_scene = nullptr;
        m_worker = nullptr;
        m_room.reset();
    }

    DemoProject& Demo() { return m_demo; }
    const QString& Error() const { return m_demo.Error(); }

private:
    DemoProject m_demo;
    SceneManager* m_scene = nullptr;
    TextureWorker* m_worker = nullptr;
    std::shared_ptr<DefaultRoom> m_room;
};

} // namespace fixture
