#pragma once

// The demo project as a test fixture: the demo content and its example project written into a
// temporary folder, the catalogue opened and the project read. Only tests that link the scene and
// demo_project include it.

#include "demo_fixture.h"

#include "catalogue_state.h"
#include "ddval_file.h"
#include "demo_project.h"
#include "geometry_state.h"
#include "module.h"
#include "module_instance.h"
#include "scene_manager.h"
#include "scene_state.h"
#include "texture_worker.h"
#include "valdir.h"

#include <QLatin1String>
#include <QString>

#include <memory>

namespace fixture {

class DemoProject
{
public:
    enum Textures { WithoutTextureWorker, WithTextureWorker };

    // Writes the content and the project into the folder, made current, and opens the catalogue
    // and the project. With a texture worker, it keeps a context of the share group current while
    // the catalogue loads, as the program's loading does. False with the reason in Error().
    bool Open(Textures textures = WithoutTextureWorker)
    {
        return OpenContent(textures, 0);
    }
    // As Open, with the project of many different pieces whose specification has rows rows, over
    // the demo catalogue with the variants it needs.
    bool OpenVaried(int rows)
    {
        m_projectFile = QLatin1String(VariedProjectFileName);
        return OpenContent(WithoutTextureWorker, rows);
    }

    // The instances of the scene last placed into go, then the catalogue and what it loaded, then
    // the worker.
    void Close()
    {
        if (m_placed)
            m_placed->Clear();
        m_placed = nullptr;
        ResetSceneState();
        m_open = OpenedCatalogue();
        ResetCatalogueState();
        ResetGeometryState();
        if (m_worker) {
            m_worker->End();
            m_worker.reset();
        }
    }

    // The project as saved, read again.
    std::unique_ptr<ValDir> LoadProject() const
    {
        return std::unique_ptr<ValDir>(DDValFile::Load(ProjectPath(), QStringLiteral("scene")));
    }
    // The project's file.
    QString ProjectPath() const { return m_folder.Path(m_projectFile); }
    // The project as saved in scene, afresh: every instance of the scene gone, the project read
    // again and its instances placed. Null when it does not load. Close empties the scene again,
    // before the catalogue goes: the scene must outlive this fixture's Close.
    std::unique_ptr<ValDir> PlaceProject(SceneManager& scene)
    {
        scene.Clear();
        m_placed = &scene;
        std::unique_ptr<ValDir> project = LoadProject();
        if (project)
            ModuleInstance::LoadProjectInstances(scene, project->FindDir(QStringLiteral("Instances")));
        return project;
    }
    // The project read by Open.
    ValDir* Project() const { return m_project.get(); }
    const DemoFolder& Folder() const { return m_folder; }
    const QString& Error() const { return m_error; }

private:
    bool OpenContent(Textures textures, int variedRows)
    {
        if (!m_folder.IsValid() || !m_folder.MakeCurrent())
            return Fail(QStringLiteral("no temporary folder"));
        // The content and the projects, as written for the first case that asked for them.
        const auto write = [variedRows](const QString& to, QString* error) {
            DemoOptions options;
            if (variedRows > 0)
                options.modules = VariedProjectModules(DemoModuleCount(), variedRows);
            return WriteDemoContent(to, options, error) && WriteDemoProject(to, error)
                && (variedRows <= 0 || WriteVariedProject(to, variedRows, error));
        };
        QString error;
        if (!CopyWritten(QStringLiteral("demo, varied rows: %1").arg(variedRows), write, m_folder.Path(), &error))
            return Fail(error);
        if (textures == WithTextureWorker) {
            m_worker = std::make_unique<TextureWorker>();
            m_worker->Begin();
        }
        m_open = OpenCatalogue(m_folder.CataloguePath());
        if (!m_open)
            return Fail(QStringLiteral("the demo catalogue does not open"));
        m_project = LoadProject();
        if (!m_project)
            return Fail(QStringLiteral("the demo project does not load"));
        return true;
    }

    bool Fail(const QString& error)
    {
        m_error = error;
        return false;
    }

    DemoFolder m_folder;
    std::unique_ptr<TextureWorker> m_worker;
    OpenedCatalogue m_open;
    std::unique_ptr<ValDir> m_project;
    SceneManager* m_placed = nullptr;
    QString m_error;
    QString m_projectFile = QLatin1String(DemoProjectFileName);
};

// For one test: with rows above 0, the project of many different pieces, over a catalogue of its
// own, in place of an open demo project, whose catalogue closes meanwhile and opens again
// afterwards; with 0, the demo project itself.
class VariedInstead
{
public:
    VariedInstead(DemoProject& demo, int rows)
        : m_demo(demo)
    {
        if (rows <= 0)
            return;
        m_varied = std::make_unique<DemoProject>();
        m_demo.Close();
        m_open = m_varied->OpenVaried(rows);
    }
    ~VariedInstead()
    {
        if (!m_varied)
            return;
        m_varied->Close();
        if (!m_demo.Open())
            qWarning("the demo content does not open again: %s", qPrintable(m_demo.Error()));
    }
    VariedInstead(const VariedInstead&) = delete;
    VariedInstead& operator=(const VariedInstead&) = delete;

    DemoProject& Project() { return m_varied ? *m_varied : m_demo; }
    // Places the varied project into scene in place of project; leaves the demo's as it is. False
    // when it is not open or does not load. The scene must outlive this: closing clears it.
    bool PlaceInto(SceneManager& scene, std::unique_ptr<ValDir>& project)
    {
        if (!m_varied)
            return true;
        if (m_open)
            project = m_varied->PlaceProject(scene);
        return m_open && project;
    }

private:
    DemoProject& m_demo;
    std::unique_ptr<DemoProject> m_varied;
    bool m_open = true;
};

// The top-level instance of a module in scene, the which-th of them in the order of its
// TopLevelInstances.
inline ModuleInstance* TopLevel(const SceneManager& scene, const QString& path, int which = 0)
{
    for (ModuleInstance* instance : scene.TopLevelInstances()) {
        if (instance->m_pModule->GetPath() == path && which-- == 0)
            return instance;
    }
    return nullptr;
}

} // namespace fixture
