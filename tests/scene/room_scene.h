#pragma once

// The scene that the manager, move and delete tests work in: the fixture's catalogue, the room's
// lamp module, a scene manager with the default room and, for the commands, a real undo stack as
// the program's. Open in init, Close in cleanup.

#include "scene_fixture.h"

#include "log_capture.h"

#include "def_room.h"
#include "program_globals.h"
#include "scene_manager.h"

#include <QUndoStack>

#include <memory>

namespace scene_fixture {

struct RoomScene
{
    enum Undo { WithoutUndoStack, WithUndoStack };

    void Open(Undo undo)
    {
        catalogue = std::make_unique<SceneCatalogue>();
        // The room's lamp is the catalogue's lamp module.
        g_lampModule = fixture::Cp1251(LampPath);
        manager = std::make_unique<SceneManager>();
        LogCapture quiet;
        room = std::make_shared<DefaultRoom>();
        manager->SetRoom(room);
        if (undo == WithUndoStack) {
            stack = std::make_unique<QUndoStack>();
            g_undoStack = stack.get();
        }
    }

    // The stack and its commands first, the catalogue, which deletes every instance, last.
    void Close()
    {
        if (stack) {
            g_undoStack = nullptr;
            stack.reset();
        }
        manager.reset();
        room.reset();
        catalogue.reset();
    }

    std::unique_ptr<SceneCatalogue> catalogue;
    std::unique_ptr<SceneManager> manager;
    std::shared_ptr<DefaultRoom> room;
    std::unique_ptr<QUndoStack> stack;
};

} // namespace scene_fixture
