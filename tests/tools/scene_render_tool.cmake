# tvptool scene render end to end on the demo content: the furnished example project and the
# empty room of new projects in Realistic and Wire, checked by their pixels, a selection, a
# damaged "Room" folder, the room's shadows, a module being moved, and the refusals. Needs a display (label gl). Expects TVPTOOL, PYTHON,
# CHECK (check_room_png.py) and WORK (a scratch folder).
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/ToolTestSteps.cmake")

run(0 demo "${WORK}/demo")
set(base "${WORK}/demo/demo.base")
set(project "${WORK}/demo/Examples/demo.tvp")
set(room "${WORK}/demo/defroom/defroom0.tvp")

# The furnished room: nine modules, the room's lamp and the two lamps of the furniture lit.
run(0 scene render "${base}" "${project}" --mode 0 --out "${WORK}/furnished.png" --size 320x240)
expect_quiet()
expect_png("${WORK}/furnished.png")
expect_in("room 6 x 3.5 x 2.8 m, 9 modules, 3 lit lamps, mode 0 Realistic, 320x240 -> ${WORK}/furnished.png" "${out}")
run(0 scene render "${base}" "${project}" --mode 4 --out "${WORK}/furnished_wire.png" --size 320x240)
expect_quiet()
expect_in("mode 4 Wire" "${out}")
# The room every new project starts from: the same room with its lamp and no furniture.
run(0 scene render "${base}" "${room}" --mode 4 --out "${WORK}/empty_wire.png" --size 320x240)
expect_quiet()
expect_in("room 6 x 3.5 x 2.8 m, 0 modules, 1 lit lamps, mode 4 Wire" "${out}")
foreach(mode 1 2 3)
    run(0 scene render "${base}" "${project}" --mode ${mode} --out "${WORK}/mode_${mode}.png" --size 64x48)
    expect_png("${WORK}/mode_${mode}.png")
endforeach()

# A click on the wardrobe's right door selects the door and its wardrobe.
run(0 scene tree "${base}" "${project}")
string(REGEX MATCH "slot door_right: Elements/Doors/DoorR.module  ({[0-9a-f-]+})" found "${out}")
if(NOT found)
    message(FATAL_ERROR "no right door in:\n${out}")
endif()
set(door "${CMAKE_MATCH_1}")
run(0 scene render "${base}" "${project}" --mode 0 --out "${WORK}/selected.png" --size 320x240 --select "${door}")
expect_in("selected Elements/Doors/DoorR.module  ${door}" "${out}")

# The room's shadows at the best quality, and the wardrobe as it is being moved: its rulers.
run(0 scene render "${base}" "${project}" --mode 0 --out "${WORK}/shadowed.png" --size 320x240 --shadows 3)
expect_quiet()
expect_in("shadows 512x512 per surface" "${out}")
run(0 scene render "${base}" "${project}" --mode 4 --out "${WORK}/x_wire.png" --size 64x48 --shadows 1)
expect_quiet()
run(0 scene render "${base}" "${project}" --mode 0 --out "${WORK}/moving.png" --size 320x240 --moving "${door}")
expect_in("moving Cabinets/Wardrobe.module" "${out}")

check_pictures(--furnished "${WORK}/furnished.png" --wire "${WORK}/furnished_wire.png"
               --empty-wire "${WORK}/empty_wire.png" --selected "${WORK}/selected.png"
               --shadowed "${WORK}/shadowed.png" --moving "${WORK}/moving.png")

# The room's lamp is never selected; its uuid is the only one of the room project.
run(0 ddval dump "${room}")
string(REGEX MATCH "uuid \\(unicode string\\) = ({[0-9a-f-]+})" found "${out}")
if(NOT found)
    message(FATAL_ERROR "no lamp uuid in:\n${out}")
endif()
run(1 scene render "${base}" "${project}" --mode 0 --out "${WORK}/x.png" --select "${CMAKE_MATCH_1}")
expect_in("is the room's lamp" "${err}")
run(1 scene render "${base}" "${project}" --mode 0 --out "${WORK}/x.png" --moving "${CMAKE_MATCH_1}")
expect_in("is the room's lamp, which is never moved" "${err}")
run(1 scene render "${base}" "${project}" --mode 0 --out "${WORK}/x.png"
    --select "{00000000-0000-0000-0000-000000000001}")
expect_in("the project has no instance {00000000-0000-0000-0000-000000000001}" "${err}")

# A damaged "Room": its box of 12 bytes is refused with a warning and the default room drawn.
file(WRITE "${WORK}/damaged.json" "{\"name\": \"root\", \"values\": {}, \"children\": [
 {\"name\": \"Instances\", \"values\": {}, \"children\": []},
 {\"name\": \"Room\", \"values\": {\"box\": {\"hex\": \"000000000000000000000000\"}}, \"children\": []}]}")
run(0 ddval build "${WORK}/damaged.json" "${WORK}/damaged.tvp" --subtype scene)
run(0 scene render "${base}" "${WORK}/damaged.tvp" --mode 2 --out "${WORK}/damaged.png" --size 64x48)
expect_in("значение box длиной 12 байт вместо 24" "${err}")
expect_in("room 6 x 3.5 x 2.8 m, 0 modules, 1 lit lamps" "${out}")

# Refusals: the usage (2), and a catalogue or project that cannot be read (1), never a crash.
run(2 scene render)
run(2 scene render "${base}" "${project}" --out "${WORK}/x.png")
run(2 scene render "${base}" "${project}" --mode 0)
run(2 scene render "${base}" --mode 0 --out "${WORK}/x.png")
run(2 scene render "${base}" "${project}" --mode 5 --out "${WORK}/x.png")
run(2 scene render "${base}" "${project}" --mode 0 --out "${WORK}/x.png" --size 8x8)
run(2 scene render "${base}" "${project}" --mode 0 --out "${WORK}/x.png" --select door)
run(2 scene render "${base}" "${project}" --mode 0 --out "${WORK}/x.png" --moving door)
run(2 scene render "${base}" "${project}" --mode 0 --out "${WORK}/x.png" --shadows 4)
run(2 scene render "${base}" "${project}" --mode 0 --out "${WORK}/x.png" --shadows high)
run(2 scene render "${base}" "${project}" --mode 0 --out "${WORK}/x.png" --frobnicate)
run(1 scene render "${WORK}/missing.base" "${project}" --mode 0 --out "${WORK}/x.png")
expect_in("Не найден файл базы." "${err}")
run(1 scene render "${base}" "${WORK}/missing.tvp" --mode 0 --out "${WORK}/x.png")
expect_in("cannot read the project" "${err}")
run(1 scene render "${base}" "${base}" --mode 0 --out "${WORK}/x.png")
expect_in("cannot read the project" "${err}")
run(1 scene render "${base}" "${project}" --mode 0 --out "${WORK}/no/such/folder/x.png" --size 32x32)
expect_in("Не удалось сохранить файл" "${err}")
expect_in("/no/such/folder не найдена (удалена, переименована или отключена)" "${err}")
if(EXISTS "${WORK}/x.png")
    message(FATAL_ERROR "a refused render wrote its picture")
endif()
