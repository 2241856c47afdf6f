# The project that test_project_window saved through the window, read by tvptool: its top level
# and the instances placed there. Expects TVPTOOL, PROJECT (with PROJECT.uuids beside it) and WORK.
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/ToolTestSteps.cmake")

if(NOT EXISTS "${PROJECT}" OR NOT EXISTS "${PROJECT}.uuids")
    message(FATAL_ERROR "${PROJECT} was not saved by test_project_window")
endif()

run(0 ddval dump "${PROJECT}" --subtype scene)
foreach(line
        "[root]"
        "  programVersion (unicode string) = "
        "  [Instances]"
        "  [Room]"
        "  [View]"
        "    projType (int) = 4"
        "    renderMode (int) = 2"
        "    preview (binary) = <size = "
        "  [Options]"
        "    uuid (unicode string) = {"
        "  [Dealer]"
        "    dealerName (unicode string) = ")
    expect_in("${line}" "${out}")
endforeach()

# The demo catalogue the window test placed from.
run(0 demo "${WORK}/demo")
run(0 scene tree "${WORK}/demo/demo.base" "${PROJECT}")
expect_in("2 modules" "${out}")
file(STRINGS "${PROJECT}.uuids" placed)
list(LENGTH placed count)
if(NOT count EQUAL 2)
    message(FATAL_ERROR "expected two placed instances, got: ${placed}")
endif()
foreach(entry ${placed})
    expect_in("${entry}" "${out}")
endforeach()
