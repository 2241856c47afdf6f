# Shared steps of the CMake scripts that drive tvptool end to end (run with cmake -P).
# Expects TVPTOOL (the tool) and WORK (a scratch folder, emptied here).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# run(EXPECTED_RC ARGS...): runs tvptool; its output lands in `out` and `err`.
function(run expected_rc)
    execute_process(COMMAND "${TVPTOOL}" ${ARGN}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL expected_rc)
        message(FATAL_ERROR "tvptool ${ARGN}: exit ${rc}, expected ${expected_rc}\n${out}\n${err}")
    endif()
    set(out "${out}" PARENT_SCOPE)
    set(err "${err}" PARENT_SCOPE)
endfunction()

function(expect_in text where)
    string(FIND "${where}" "${text}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "missing \"${text}\" in:\n${where}")
    endif()
endfunction()

# Only warnings and errors reach the tool's output: after a run on sound files there are none.
function(expect_quiet)
    string(REGEX REPLACE "hdr\\.[^\n]*\n" "" said "${err}")
    string(REGEX REPLACE "QStandardPaths[^\n]*\n?" "" said "${said}")
    string(STRIP "${said}" said)
    if(NOT said STREQUAL "")
        message(FATAL_ERROR "unexpected messages:\n${err}")
    endif()
endfunction()

# expect_png(FILE): the file was written and starts with the PNG signature.
function(expect_png file)
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "${file} was not written")
    endif()
    file(READ "${file}" magic LIMIT 8 HEX)
    if(NOT magic STREQUAL "89504e470d0a1a0a")
        message(FATAL_ERROR "${file} is not a PNG file")
    endif()
endfunction()

# check_pictures(ARGS...): the picture checker (PYTHON running CHECK) accepts the pictures named
# in its arguments.
function(check_pictures)
    execute_process(COMMAND "${PYTHON}" "${CHECK}" ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "the pictures are wrong:\n${out}\n${err}")
    endif()
endfunction()
