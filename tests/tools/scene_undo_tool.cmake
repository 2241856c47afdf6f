# tvptool scene undo-demo on the demo project: three steps pushed, undone and redone on a real
# undo stack, and the refusals. Expects TVPTOOL and WORK (a scratch folder).
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/ToolTestSteps.cmake")

run(0 demo "${WORK}/demo")
set(base "${WORK}/demo/demo.base")
set(project "${WORK}/demo/Examples/demo.tvp")

run(0 scene undo-demo "${base}" "${project}")
expect_quiet()
foreach(line
        "opened: 9 modules, 25 instances in all"
        "create: 10 modules, 35 instances in all"
        "delete: 9 modules, 25 instances in all"
        "undo \"Удаление модуля «Шкаф двухдверный»\": 10 modules"
        "undo \"Перемещение модуля «Шкаф двухдверный»\": 10 modules"
        "undo \"Добавление модуля «Шкаф двухдверный»\": 9 modules"
        "redo \"Удаление модуля «Шкаф двухдверный»\": 9 modules"
        "stack: 0 of 3 steps done"
        "undo brought back the opened scene: yes"
        "redo brought back the edited scene: yes"
        # The saved state is left by the first step and again by the first redo after undoing
        # them all; the view repaints on each of the three steps, undos and redos.
        "marked modified 2 times, repainted 9 times")
    expect_in("${line}" "${out}")
endforeach()

# The wardrobe comes back under its own id, and the moved copy keeps its place after the undo
# of the deletion.
string(REGEX MATCH "\\{[0-9a-f-]+\\}  Cabinets/Wardrobe.module  at 0.3 0 0" wardrobe "${out}")
if(NOT wardrobe)
    message(FATAL_ERROR "the wardrobe is not listed:\n${out}")
endif()
string(REGEX MATCHALL "[^\n]*Cabinets/Wardrobe.module  at 0.3 0 0" listed "${out}")
list(REMOVE_DUPLICATES listed)
list(LENGTH listed ids)
if(NOT ids EQUAL 1)
    message(FATAL_ERROR "the wardrobe came back under another id:\n${listed}")
endif()

# Refusals: usage (2), a catalogue or project that cannot be read or holds nothing (1).
run(2 scene undo-demo "${base}")
run(2 scene undo-demo "${base}" "${project}" extra)
run(2 scene undo-demo "${base}" "${project}" --verbose)
run(1 scene undo-demo "${WORK}/missing.base" "${project}")
expect_in("cannot open the catalogue" "${err}")
run(1 scene undo-demo "${base}" "${WORK}/missing.tvp")
expect_in("cannot read the project" "${err}")
file(WRITE "${WORK}/bare.json" "{\"name\": \"root\", \"values\": {}, \"children\": [{\"name\": \"Options\", \"values\": {}, \"children\": []}]}")
run(0 ddval build "${WORK}/bare.json" "${WORK}/bare.tvp" --subtype scene)
run(1 scene undo-demo "${base}" "${WORK}/bare.tvp")
expect_in("has no folder \"Instances\"" "${err}")
file(WRITE "${WORK}/empty.json" "{\"name\": \"root\", \"values\": {}, \"children\": [{\"name\": \"Instances\", \"values\": {}, \"children\": []}]}")
run(0 ddval build "${WORK}/empty.json" "${WORK}/empty.tvp" --subtype scene)
run(1 scene undo-demo "${base}" "${WORK}/empty.tvp")
expect_in("has no module to work on" "${err}")
