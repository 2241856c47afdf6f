# tvp_add_test(NAME SOURCES... LIBS libs... [LABELS labels...])
# One QtTest executable per topic. Tests labelled "gl" need a display and run under xvfb-run;
# the others run on the offscreen platform.
function(tvp_add_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test Qt6::Widgets tvp_test_support ${T_LIBS})
    # QtTest writes the build folder into every test object; a relative one lets ccache serve a
    # checkout in another folder.
    set_target_properties(${name} PROPERTIES QT_TESTCASE_BUILDDIR ".")
    add_test(NAME ${name} COMMAND ${name})
    set(env "TVP_CRASH_NOTICE=0")
    if(NOT "gl" IN_LIST T_LABELS)
        list(APPEND env "QT_QPA_PLATFORM=offscreen")
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
    if(T_LABELS)
        set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
    endif()
    if("reader" IN_LIST T_LABELS)
        tvp_reader_needs(${name})
    endif()
endfunction()

# Targets that a test labelled "reader" runs; the sanitizer tree builds only these.
function(tvp_reader_needs)
    set_property(GLOBAL APPEND PROPERTY TVP_READER_TARGETS ${ARGN})
endfunction()

# tvp_add_tool_test(NAME [SCRIPT file] [DEFINES -DKEY=VALUE...] [TIMEOUT s] [LABELS labels...])
# A CMake script (default NAME.cmake beside the calling CMakeLists.txt) that drives tvptool, given
# TVPTOOL, a scratch folder WORK and the DEFINES. Off screen unless labelled "gl".
function(tvp_add_tool_test name)
    cmake_parse_arguments(T "" "SCRIPT;TIMEOUT" "DEFINES;LABELS" ${ARGN})
    if(NOT T_SCRIPT)
        set(T_SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cmake)
    endif()
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 120)
    endif()
    add_test(NAME ${name}
        COMMAND ${CMAKE_COMMAND} -DTVPTOOL=$<TARGET_FILE:tvptool> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/${name}
                ${T_DEFINES} -P ${T_SCRIPT})
    set(env "TVP_CRASH_NOTICE=0" "PYTHONDONTWRITEBYTECODE=1")
    if(NOT "gl" IN_LIST T_LABELS)
        list(APPEND env "QT_QPA_PLATFORM=offscreen")
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${T_TIMEOUT})
    if(T_LABELS)
        set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
    endif()
    if("reader" IN_LIST T_LABELS)
        tvp_reader_needs(tvptool)
    endif()
endfunction()

# What every program library sets on itself: no implicit cast between QString and 8-bit text, so
# that each conversion names its encoding (catalogue bytes are Windows-1251, an implicit cast takes
# UTF-8 without a word). PRIVATE: tests and tools keep the casts.
function(tvp_library_defaults target)
    target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
endfunction()
