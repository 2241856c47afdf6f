# tvptool demo end to end: the content folder it writes, read back by the other commands and,
# when given, by the independent ddval reader. Expects TVPTOOL and WORK (a scratch folder);
# PYTHON and DDVAL_REF are optional.
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/ToolTestSteps.cmake")

function(check_content_version folder)
    file(READ "${folder}/content.v" version)
    string(REGEX MATCH "^[^ \t\r\n]+" first "${version}")
    if(NOT first STREQUAL "15")
        message(FATAL_ERROR "content.v in ${folder} begins with \"${first}\"")
    endif()
endfunction()

# The demo catalogue, opened as the program opens it.
run(0 demo "${WORK}/demo")
expect_in("demo.base" "${out}")
check_content_version("${WORK}/demo")
run(0 ddval check "${WORK}/demo/demo.base" --subtype tvp_base)
run(0 catalogue info "${WORK}/demo/demo.base")
expect_in("baseVersion=0.1-demo" "${out}")
expect_in("anturageLine=Аксессуары" "${out}")
expect_in("lampModule=Service/Lamps/Chandelier.module" "${out}")
expect_in("ambientLight=0.25 0.25 0.25" "${out}")
if(PYTHON AND DDVAL_REF)
    execute_process(COMMAND "${PYTHON}" "${DDVAL_REF}" info "${WORK}/demo/demo.base"
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "the independent reader refused demo.base:\n${out}\n${err}")
    endif()
    expect_in("subtype        'tvp_base'" "${out}")
endif()

# A second run into an existing folder replaces the files with the same bytes.
file(READ "${WORK}/demo/demo.base" first HEX)
run(0 demo "${WORK}/demo")
file(READ "${WORK}/demo/demo.base" second HEX)
if(NOT first STREQUAL second)
    message(FATAL_ERROR "a second run wrote a different demo.base")
endif()

run(0 demo "${WORK}/broken" --broken)
check_content_version("${WORK}/broken")
if(EXISTS "${WORK}/broken/demo.base")
    message(FATAL_ERROR "--broken wrote demo.base")
endif()
run(0 catalogue info "${WORK}/broken/broken.base")

run(0 demo "${WORK}/scaled" --modules 120)
run(0 ddval check "${WORK}/scaled/demo.base" --subtype tvp_base)

run(2 demo)
run(2 demo "${WORK}/x" --modules)
run(2 demo "${WORK}/x" --modules many)
run(2 demo "${WORK}/x" --modules 3)
run(2 demo "${WORK}/x" --modules 120 --broken)
run(2 demo "${WORK}/x" --frobnicate)
run(2 demo "${WORK}/x" "${WORK}/y")
if(EXISTS "${WORK}/x")
    message(FATAL_ERROR "a refused command created its output folder")
endif()
