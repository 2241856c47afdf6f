#pragma once

// The demo catalogue for the scene tests that place its modules one at a time: written into a
// temporary folder made current (soft-check records land there), opened as the program opens it
// with an empty scene of its own, and closed with the scene emptied and every library's state
// reset. Only tests that link the scene and demo_content include it.

#include "catalogue_fixture.h"
#include "demo_fixture.h"
#include "log_capture.h"

#include "mat34.h"
#include "module.h"
#include "module_config.h"
#include "module_instance.h"
#include "scene_manager.h"
#include "scene_state.h"

#include <QString>

#include <memory>

namespace fixture {

class DemoCatalogueScene
{
public:
    // Writes the catalogue and opens it quietly; false with the reason in Error().
    bool Open()
    {
        if (!m_folder.IsValid() || !m_folder.MakeCurrent()) {
            m_error = QStringLiteral("no temporary folder to work in");
            return false;
        }
        if (!m_folder.WriteCatalogue()) {
            m_error = m_folder.Error();
            return false;
        }
        LogCapture quiet;
        m_open = OpenCatalogue(m_folder.CataloguePath());
        if (!m_open)
            m_error = QStringLiteral("the demo catalogue does not open");
        return bool(m_open);
    }
    // The scene's instances go before the catalogue they come from.
    void Close()
    {
        m_scene.Clear();
        ResetSceneState();
        m_open = OpenedCatalogue();
        ResetProgramState();
    }
    const QString& Error() const { return m_error; }
    // The scene the test places its instances in; Close empties it.
    SceneManager& Scene() { return m_scene; }

private:
    DemoFolder m_folder;
    SceneManager m_scene;
    OpenedCatalogue m_open;
    QString m_error;
};

// A top-level instance of the module in scene with the named catalogue configuration (the basic one
// for an empty name), made quietly; null when the module or the configuration is missing.
inline ModuleInstance* Place(SceneManager& scene, const QString& path, const QString& config,
    const Mat34& transform = Mat34())
{
    const std::shared_ptr<Module> module = Module::GetModule(path);
    if (!module)
        return nullptr;
    ValDir* tree = nullptr;
    for (const std::shared_ptr<ModuleConfig>& c : module->GetConfigs()) {
        if (c->GetName() == config)
            tree = c->GetValDir();
    }
    if (!config.isEmpty() && !tree)
        return nullptr;
    LogCapture quiet;
    return new ModuleInstance(scene, module, tree, transform);
}

} // namespace fixture
