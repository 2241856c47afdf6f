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
