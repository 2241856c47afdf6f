#pragma once

// The scene that the manager, move and delete tests work in: the fixture's catalogue, the room's
// lamp module, and a scene manager with the default room, whose lamp hangs in it, held by an
// editor as the view holds it; the commands go on the scene's own undo stack. Open in init, Close
// in cleanup.

#include "scene_fixture.h"

#include "log_capture.h"

#include "base.h"
#include "def_room.h"
#include "scene_editor.h"
#include "scene_manager.h"

#include <QUndoStack>

#include <memory>

namespace scene_fixture {

struct RoomScene
{
    void Open()
    {
        catalogue = std::make_unique<SceneCatalogue>();
        // The room's lamp is the catalogue's lamp module.
        g_lampModule = fixture::Cp1251(LampPath);
        manager = std::make_unique<SceneManager>();
        stack = &manager->UndoStack();
        LogCapture quiet;
        room = std::make_shared<DefaultRoom>(manager.get());
        manager->SetRoom(room);
        editor = std::make_unique<SceneEditor>(*manager);
    }

    // The scene with its steps and instances first, the catalogue they hold modules of last.
    void Close()
    {
        stack = nullptr;
        editor.reset();
        manager.reset();
        room.reset();
        catalogue.reset();
    }

    // The scene's instance of the id, if any.
    ModuleInstance* Find(const QUuid& id) const { return ModuleInstance::FindById(*manager, id); }

    std::unique_ptr<SceneCatalogue> catalogue;
    std::unique_ptr<SceneManager> manager;
    std::unique_ptr<SceneEditor> editor;
    std::shared_ptr<DefaultRoom> room;
    // The scene's.
    QUndoStack* stack = nullptr;
};

} // namespace scene_fixture
