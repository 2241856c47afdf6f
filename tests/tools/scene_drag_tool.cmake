# tvptool scene drag and scene animate on the demo project: the wardrobe dragged into the wall
# stops at most 1 mm short of it, a door opens in ten ticks and the drawer closes; and the
# refusals. Expects TVPTOOL and WORK.
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/ToolTestSteps.cmake")

run(0 demo "${WORK}/demo")
set(base "${WORK}/demo/demo.base")
set(project "${WORK}/demo/Examples/demo.tvp")

run(0 scene tree "${base}" "${project}")
string(REGEX MATCH "Cabinets/Wardrobe.module  (\\{[0-9a-f-]+\\})" found "${out}")
set(wardrobe "${CMAKE_MATCH_1}")
string(REGEX MATCH "slot door_left: Elements/Doors/Door.module  (\\{[0-9a-f-]+\\})" found "${out}")
set(door "${CMAKE_MATCH_1}")
string(REGEX MATCH "slot drawer: Elements/Drawers/Drawer.module  (\\{[0-9a-f-]+\\})" found "${out}")
set(drawer "${CMAKE_MATCH_1}")
if(NOT wardrobe OR NOT door OR NOT drawer)
    message(FATAL_ERROR "the example project lacks its wardrobe, its left door or its drawer:\n${out}")
endif()

# Into the wall x = 0, far beyond it.
run(0 scene drag "${base}" "${project}" --uuid "${wardrobe}" --to -1 0 0)
expect_in("(cut short)" "${out}")
string(REGEX MATCH "to the walls: x- ([0-9.]+) mm" found "${out}")
if(NOT found OR CMAKE_MATCH_1 GREATER 1.0)
    message(FATAL_ERROR "the wardrobe stops more than 1 mm short of the wall:\n${out}")
endif()
# Sideways into the bookcase beside it: stopped before contact, never in it.
run(0 scene drag "${base}" "${project}" --uuid "${wardrobe}" --to 1 0 0)
expect_in("(cut short)" "${out}")

run(0 scene animate "${base}" "${project}" --uuid "${door}")
expect_in("from slot position 0" "${out}")
expect_in("tick 5: t 0.5000  position 0.5000" "${out}")
expect_in("tick 10: done, slot position 1" "${out}")
expect_in("10 ticks; ends at slot position 1" "${out}")
run(0 scene animate "${base}" "${project}" --uuid "${drawer}")
expect_in("10 ticks; ends at slot position 0" "${out}")

run(1 scene drag "${base}" "${project}" --uuid "{00000000-0000-0000-0000-000000000001}" --to 1 1 0)
expect_in("no placed module" "${err}")
run(1 scene animate "${base}" "${project}" --uuid "${wardrobe}")
expect_in("no slot that opens and closes" "${err}")
run(2 scene drag "${base}" "${project}" --uuid "${wardrobe}" --to 1 x 0)
