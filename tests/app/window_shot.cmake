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

shot(2 "${base}" "${project}")
expect_in("usage: window_shot BASE PROJECT --out FILE.png" "${err}")
shot(1 "${WORK}/missing.base" "${project}" --out "${WORK}/none.png")
if(EXISTS "${WORK}/none.png")
    message(FATAL_ERROR "a picture was written without a catalogue")
endif()
