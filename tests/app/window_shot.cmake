# window_shot on the demo content: the whole window on the example project, written as a PNG of
# the window's size, and the refusals. Needs a display (label gl). Expects TVPTOOL, SHOT
# (window_shot) and WORK (a scratch folder).
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/ToolTestSteps.cmake")

run(0 demo "${WORK}/demo")
set(base "${WORK}/demo/demo.base")
set(project "${WORK}/demo/Examples/demo.tvp")

function(shot expected_rc)
    execute_process(COMMAND "${SHOT}" ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL expected_rc)
        message(FATAL_ERROR "window_shot ${ARGN}: exit ${rc}, expected ${expected_rc}\n${out}\n${err}")
    endif()
    set(err "${err}" PARENT_SCOPE)
endfunction()

shot(0 "${base}" "${project}" --out "${WORK}/w.png")
expect_png("${WORK}/w.png")
# The width and height in the PNG header: the window's 1280 x 900.
file(READ "${WORK}/w.png" header OFFSET 16 LIMIT 8 HEX)
if(NOT header STREQUAL "0000050000000384")
    message(FATAL_ERROR "the picture is not 1280 x 900: ${header}")
endif()
file(SIZE "${WORK}/w.png" bytes)
# A furnished room in colour compresses far worse than an empty grey window.
if(bytes LESS 100000)
    message(FATAL_ERROR "the picture is too plain to show the room (${bytes} bytes)")
endif()

# The example's first instance, the wardrobe, selected: the content dock shows it.
string(UUID wardrobe NAMESPACE 0c6d1f5e-7a3b-4c2d-9e8f-1a2b3c4d5e6f NAME "instance 1" TYPE SHA1)
shot(0 "${base}" "${project}" --select "${wardrobe}" --out "${WORK}/selected.png")
expect_png("${WORK}/selected.png")
shot(1 "${base}" "${project}" --select "{00000000-0000-0000-0000-000000000001}" --out "${WORK}/nobody.png")
expect_in("the project has no instance {00000000-0000-0000-0000-000000000001}" "${err}")
if(EXISTS "${WORK}/nobody.png")
    message(FATAL_ERROR "a picture was written for an instance the project lacks")
endif()

# The browser on a folder with the smallest icons; an unknown folder and a slider value out of
# range are refused.
shot(0 "${base}" "${project}" --browse "Шкафы и комоды" --icon-size 0 --out "${WORK}/browse.png")
expect_png("${WORK}/browse.png")
shot(1 "${base}" "${project}" --browse "Нет такой папки" --out "${WORK}/nofolder.png")
expect_in("the catalogue has no folder Нет такой папки" "${err}")
shot(2 "${base}" "${project}" --icon-size 5 --out "${WORK}/badsize.png")

shot(2 "${base}" "${project}")
expect_in("usage: window_shot BASE PROJECT --out FILE.png" "${err}")
shot(1 "${WORK}/missing.base" "${project}" --out "${WORK}/none.png")
if(EXISTS "${WORK}/none.png")
    message(FATAL_ERROR "a picture was written without a catalogue")
endif()
