# The catalogues hold every text the sources translate: lupdate, run over the sources into copies
# of the committed .ts files, changes nothing. A text missing from them would show untranslated
# (Russian in the English program) and no check of the catalogues' entries would see it.
# Expects LUPDATE, GENERATOR (Qt's script that writes lupdate's project file), PROJECT_IN (the
# project description qt_add_translations wrote at configure time), TS_FILES and WORK.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${CMAKE_COMMAND}" -DIN_FILE=${PROJECT_IN} -DOUT_FILE=${WORK}/project.json -P "${GENERATOR}"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "lupdate project file not written: ${err}")
endif()
set(copies "")
foreach(ts IN LISTS TS_FILES)
    get_filename_component(name "${ts}" NAME)
    file(COPY "${ts}" DESTINATION "${WORK}")
    list(APPEND copies "${WORK}/${name}")
endforeach()
execute_process(COMMAND "${LUPDATE}" -project "${WORK}/project.json" -ts ${copies} -no-obsolete -locations none
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "lupdate failed:\n${out}\n${err}")
endif()
foreach(ts IN LISTS TS_FILES)
    get_filename_component(name "${ts}" NAME)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${ts}" "${WORK}/${name}" RESULT_VARIABLE differs)
    if(differs)
        message(FATAL_ERROR "${name} is behind the sources (cmake --build build --target app_lupdate, then give "
                            "every new text its translation):\n${out}")
    endif()
endforeach()
