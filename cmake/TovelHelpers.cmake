# tvp_add_test(NAME SOURCES... LIBS libs... [LABELS labels...] [GROUP executable] [NO_TEST])
# One QtTest executable per topic. Tests labelled "gl" need a display and run under xvfb-run;
# the others run on the offscreen platform. With GROUP, the test's sources go into that executable
# with the other tests of the group (their main() also a function of the test class's name, see
# tests/support/test_group_main.h), and the test runs as "executable NAME [QtTest options]": one
# link and one code generation step for them all, every test still a run and a CTest test of its
# own. The reader tests of a group form one of their own, as the sanitizer tree builds only those.
# NO_TEST builds the test only: the caller adds its runs ("$<TARGET_FILE:group> NAME ..." in a group).
# Without TVP_READER_TESTS the reader tests are left out (they run in the sanitizer tree).
function(tvp_add_test name)
    cmake_parse_arguments(T "NO_TEST" "GROUP" "SOURCES;LIBS;LABELS" ${ARGN})
    if("reader" IN_LIST T_LABELS AND NOT TVP_READER_TESTS)
        return()
    endif()
    tvp_test_homes_of_folder()
    # The folder's precompiled header (QtTest takes the folder in: one for each). Only <...>
    # includes in it: a path would differ from checkout to checkout, and ccache would miss.
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    string(MAKE_C_IDENTIFIER "tvp_pch_${folder}" host)
    if(TVP_PCH AND NOT TARGET ${host})
        tvp_pch_host(${host} Qt6::Test Qt6::Widgets tvp_test_support)
        set_target_properties(${host} PROPERTIES QT_TESTCASE_BUILDDIR ".")
        target_precompile_headers(${host} PRIVATE ${TVP_PCH_HEADERS} <QTest>
            <test_group_main.h>)
    endif()
    if(T_GROUP)
        if("reader" IN_LIST T_LABELS)
            string(APPEND T_GROUP "_readers")
        endif()
        set(target ${T_GROUP})
        if(NOT TARGET ${target})
            add_executable(${target} ${CMAKE_CURRENT_BINARY_DIR}/${target}_main.cpp)
            if(TVP_UNITY AND NOT TVP_PCH)
                # The tests of a group are compiled a few files to a unit, each unit parsing QtTest
                # and the widgets once; the group's main() comes from its own file.
                set_target_properties(${target} PROPERTIES UNITY_BUILD ON
                    UNITY_BUILD_BATCH_SIZE ${TVP_TEST_UNITY_BATCH}
                    UNITY_BUILD_CODE_BEFORE_INCLUDE "#include <test_group_main.h>")
                target_compile_definitions(${target} PRIVATE TVP_TEST_GROUP_MAIN)
                # A test class may hold a type of its file's anonymous namespace; in a unit of
                # several files GCC takes the file for a header and warns.
                target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
                set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_main.cpp
                    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
            endif()
            # Written once the folder has added all its tests (a deferred call's arguments are
            # read when it runs, hence the evaluated name).
            cmake_language(EVAL CODE "cmake_language(DEFER CALL tvp_write_test_group [[${target}]])")
        endif()
        target_sources(${target} PRIVATE ${T_SOURCES})
        # The test's class, as its QTEST_..._MAIN names it: test_group_main.h makes its main() a
        # function of the class's name.
        set(class "")
        foreach(source IN LISTS T_SOURCES)
            if(source MATCHES "\\.cpp$")
                file(STRINGS ${source} mains REGEX "^QTEST_[A-Z_]*MAIN\\(")
                if(mains MATCHES "MAIN\\(([A-Za-z0-9_]+)\\)")
                    set(class ${CMAKE_MATCH_1})
                endif()
            endif()
        endforeach()
        if(NOT class)
            message(FATAL_ERROR "${name}: no QTEST_MAIN in its sources, it cannot go into ${target}")
        endif()
        set_property(TARGET ${target} APPEND PROPERTY TVP_GROUP_TESTS "${name}:${class}")
        if(NOT TVP_PCH AND NOT TVP_UNITY)
            # The test files only: the group's main() and moc units would parse QtTest for nothing.
            set(test_files ${T_SOURCES})
            list(FILTER test_files INCLUDE REGEX "\\.cpp$")
            set_property(SOURCE ${test_files} APPEND PROPERTY COMPILE_OPTIONS
                -include ${PROJECT_SOURCE_DIR}/tests/support/test_group_main.h)
        endif()
        set(command ${target} ${name})
    else()
        set(target ${name})
        add_executable(${target} ${T_SOURCES})
        set(command ${target})
    endif()
    target_link_libraries(${target} PRIVATE Qt6::Test Qt6::Widgets tvp_test_support ${T_LIBS})
    # The tests' own code is not optimised: the work is done in the libraries they call, which
    # are, and optimising the test files cost about half the build's time on two cores.
    target_compile_options(${target} PRIVATE -O0)
    # QtTest writes the build folder into every test object; a relative one lets ccache serve a
    # checkout in another folder.
    set_target_properties(${target} PROPERTIES QT_TESTCASE_BUILDDIR ".")
    if("reader" IN_LIST T_LABELS)
        tvp_reader_needs(${target})
    endif()
    if(T_NO_TEST)
        return()
    endif()
    add_test(NAME ${name} COMMAND ${command})
    set(env "TVP_CRASH_NOTICE=0")
    if(NOT "gl" IN_LIST T_LABELS)
        list(APPEND env "QT_QPA_PLATFORM=offscreen")
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
    if(T_LABELS)
        set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
    endif()
endfunction()

# Every test of the calling folder, once the folder has added them all (those of add_test as well),
# runs with a home folder of its own under the build tree, HOME and TVP_TEST_HOME: Qt keeps its own
# settings there (the file dialogs' layout, in QtProject), and so do the tests in QStandardPaths'
# test mode. Shared, a test running beside another would find what that one left, and the next run
# what the last left; a test's main() empties its home as it starts (tvp_write_test_group).
function(tvp_test_homes_of_folder)
    get_property(deferred DIRECTORY PROPERTY TVP_TEST_HOMES_DEFERRED)
    if(NOT deferred)
        set_property(DIRECTORY PROPERTY TVP_TEST_HOMES_DEFERRED TRUE)
        cmake_language(DEFER CALL tvp_give_test_homes)
    endif()
endfunction()

function(tvp_give_test_homes)
    get_property(tests DIRECTORY PROPERTY TESTS)
    foreach(test IN LISTS tests)
        set(home ${PROJECT_BINARY_DIR}/test_homes/${test})
        file(MAKE_DIRECTORY ${home})
        set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "HOME=${home}" "TVP_TEST_HOME=${home}")
    endforeach()
endfunction()

# tvp_test_shards(NAME GROUP COUNT): the OpenGL test NAME of the group (added with NO_TEST) run as
# COUNT parts, the CTest tests NAME_part1 to NAME_partCOUNT, each taking every COUNT-th case of the
# test's tables (tests/support/test_shard.h) under a settings name of its own: scripts/test.sh runs
# the parts of a long test on displays of their own, side by side.
function(tvp_test_shards name group count)
    tvp_test_homes_of_folder()
    foreach(part RANGE 1 ${count})
        add_test(NAME ${name}_part${part} COMMAND ${group} ${name})
        set_tests_properties(${name}_part${part} PROPERTIES
            ENVIRONMENT "TVP_CRASH_NOTICE=0;TVP_TEST_SHARD=${part}/${count}" TIMEOUT 300 LABELS gl)
    endforeach()
endfunction()

# tvp_test_costs(NAME seconds...): about how long a test runs on two cores, for ctest's COST. With no
# times of an earlier run (a fresh clone), ctest starts the costly ones first, so that a parallel run
# does not end with one long test alone; the OpenGL list of scripts/test.sh is ordered by it too.
# Tests this configuration does not make are passed over.
function(tvp_test_costs)
    set(pairs ${ARGN})
    while(pairs)
        list(POP_FRONT pairs name cost)
        if(TEST ${name})
            set_tests_properties(${name} PROPERTIES COST ${cost})
        endif()
    endwhile()
endfunction()

# The main() of a test group: runs the test named by its first argument, with the rest as the
# test's arguments and a program name of the test's own (QSettings and the test-mode folders go
# by it, as they did for a test of its own).
function(tvp_write_test_group target)
    get_target_property(tests ${target} TVP_GROUP_TESTS)
    set(declarations "")
    set(entries "")
    foreach(entry IN LISTS tests)
        string(REPLACE ":" ";" entry ${entry})
        list(GET entry 0 test)
        list(GET entry 1 class)
        string(APPEND declarations "int tvp_test_main_${class}(int argc, char* argv[]);\n")
        string(APPEND entries "    {\"${test}\", tvp_test_main_${class}},\n")
    endforeach()
    set(main [=[
// Made by tvp_add_test: the tests of @target@, one per run.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

@declarations@
int main(int argc, char* argv[])
{
    struct Test
    {
        const char* name;
        int (*run)(int, char**);
    };
    static const Test tests[] = {
@entries@    };
    for (const Test& test : tests) {
        if (argc < 2 || std::strcmp(argv[1], test.name) != 0)
            continue;
        std::string program = argv[0];
        const std::string::size_type slash = program.rfind('/');
        program = (slash == std::string::npos ? std::string() : program.substr(0, slash + 1)) + test.name;
        argv[1] = program.data();
        // Under CTest the test's own home (tvp_test_homes_of_folder), emptied: the run finds
        // nothing an earlier one left. Not when something between has given it another home.
        const char* home = std::getenv("TVP_TEST_HOME");
        const char* now = std::getenv("HOME");
        if (home && *home && now && std::strcmp(home, now) == 0) {
            std::error_code ignored;
            for (const auto& entry : std::filesystem::directory_iterator(home, ignored))
                std::filesystem::remove_all(entry.path(), ignored);
        }
        return test.run(argc - 1, argv + 1);
    }
    std::fprintf(stderr, "usage: %s TEST [QtTest options]; the tests:", argv[0]);
    for (const Test& test : tests)
        std::fprintf(stderr, " %s", test.name);
    std::fputc(10, stderr);
    return 2;
}
]=])
    string(REPLACE "@target@" "${target}" main "${main}")
    string(REPLACE "@declarations@" "${declarations}" main "${main}")
    string(REPLACE "@entries@" "${entries}" main "${main}")
    # Rewritten only when it changes, so that a new configure compiles nothing again.
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${target}_main.cpp.new "${main}")
    configure_file(${CMAKE_CURRENT_BINARY_DIR}/${target}_main.cpp.new ${CMAKE_CURRENT_BINARY_DIR}/${target}_main.cpp
        COPYONLY)
endfunction()

# tvp_test_paths(target NAME path-or-target...): the define NAME, for a test executable, of a
# file or of a target's program, relative to the test's own folder (fixture::BuildPath resolves
# it). An absolute path would differ from checkout to checkout, and ccache would miss.
function(tvp_test_paths target)
    get_target_property(from ${target} BINARY_DIR)
    set(pairs ${ARGN})
    while(pairs)
        list(POP_FRONT pairs name path)
        if(TARGET ${path})
            get_target_property(dir ${path} BINARY_DIR)
            file(RELATIVE_PATH relative ${from} ${dir})
            if(relative STREQUAL "")
                set(relative ".")
            endif()
            target_compile_definitions(${target} PRIVATE ${name}="${relative}/$<TARGET_FILE_NAME:${path}>")
            add_dependencies(${target} ${path})
        else()
            file(RELATIVE_PATH relative ${from} ${path})
            target_compile_definitions(${target} PRIVATE ${name}="${relative}")
        endif()
    endwhile()
endfunction()

# The FTP server of the tests (tests/services/ftp_peer.py) and the python that runs it; nothing for
# a group this tree leaves out (the readers').
function(tvp_ftp_peer_paths target)
    if(NOT TARGET ${target})
        return()
    endif()
    target_compile_definitions(${target} PRIVATE TVP_PYTHON3="${Python3_EXECUTABLE}")
    tvp_test_paths(${target} TVP_FTP_PEER ${PROJECT_SOURCE_DIR}/tests/services/ftp_peer.py)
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
    if("reader" IN_LIST T_LABELS AND NOT TVP_READER_TESTS)
        return()
    endif()
    if(NOT T_SCRIPT)
        set(T_SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cmake)
    endif()
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 120)
    endif()
    tvp_test_homes_of_folder()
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

# Precompiled Qt headers, where files parse many of them: the tests (QtTest and widgets), the
# window libraries and the tool. A precompiled header costs seconds to load as well, so the small
# files of core, geometry and catalogue do without (they are compiled as unity builds, below).
# Each set of flags makes one header that the
# others with the same flags reuse: one per test folder (QtTest takes the folder in), one for the
# libraries (which forbid the implicit casts of QString, tvp_library_defaults), one for the tool.
# tvp_speed_up_build() sets both up (TVP_PCH, TVP_UNITY), called once after every target is made,
# so that a new target or source file gets them too.
set(TVP_PCH_HEADERS
    <algorithm> <functional> <memory> <vector>
    <QByteArray> <QCoreApplication> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QMap>
    <QObject> <QPointer> <QRegularExpression> <QSet> <QSettings> <QString> <QStringList> <QTextStream>
    <QTimer> <QVariant>
    <QIcon> <QImage> <QPainter> <QPixmap>
    <QAction> <QApplication> <QComboBox> <QDialog> <QLabel> <QLineEdit> <QMessageBox> <QPushButton>
    <QTreeWidget> <QVBoxLayout> <QWidget>)
set(TVP_PCH_LIBRARIES services scene reports orders app)
# The libraries and the tool, of many small files, each of which would parse the Qt headers again,
# are compiled a few files to a unit. Two files of a unit must not both define a name of their own
# (in an anonymous namespace or static): a file that does is marked SKIP_UNITY_BUILD_INCLUSION.
set(TVP_UNITY_LIBRARIES core geometry catalogue services scene reports orders app demo_content tvptool)
# settings_keys.cpp: a settings key and a log function of the same name; pbuffer_state.cpp: a
# helper named as one of pbuffer.cpp.
set(TVP_UNITY_SKIP core/settings_keys.cpp geometry/pbuffer_state.cpp)
# Test files are larger and parse more headers: fewer to a unit, so that two cores share the work
# to the end.
set(TVP_TEST_UNITY_BATCH 4)

# The hosts of the precompiled headers: a library of no code with the fewest flags of the targets
# that reuse its header (GCC takes a header only where every macro it was made with is defined
# alike, and Qt defines one for each module a target links).
function(tvp_pch_host name)
    if(NOT TVP_PCH OR TARGET ${name})
        return()
    endif()
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp "// The precompiled header's own unit.\n")
    add_library(${name} STATIC ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE ${ARGN})
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
endfunction()

# A test file with compile settings of its own stays out of its group's units (CMake leaves it
# out): it takes the group's header itself.
function(tvp_unity_outsiders_take_group_main target)
    get_target_property(unity ${target} UNITY_BUILD)
    get_target_property(tests ${target} TVP_GROUP_TESTS)
    if(NOT unity OR NOT tests)
        return()
    endif()
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    foreach(source IN LISTS sources)
        if(NOT IS_ABSOLUTE ${source})
            set(source ${dir}/${source})
        endif()
        # Generated sources (resources) are compiled apart and need no QtTest.
        cmake_path(IS_PREFIX PROJECT_BINARY_DIR ${source} NORMALIZE generated)
        if(generated)
            continue()
        endif()
        set(own FALSE)
        foreach(property COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES SKIP_UNITY_BUILD_INCLUSION)
            get_source_file_property(value ${source} DIRECTORY ${dir} ${property})
            if(value AND NOT value STREQUAL "NOTFOUND")
                set(own TRUE)
            endif()
        endforeach()
        if(own AND NOT source MATCHES "_main\\.cpp$")
            set_property(SOURCE ${source} DIRECTORY ${dir} APPEND PROPERTY COMPILE_OPTIONS
                -include ${PROJECT_SOURCE_DIR}/tests/support/test_group_main.h)
        endif()
    endforeach()
endfunction()

function(tvp_speed_up_build)
    set(dirs ${PROJECT_SOURCE_DIR})
    set(targets)
    while(dirs)
        list(POP_FRONT dirs dir)
        get_property(sub DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
        list(APPEND dirs ${sub})
        get_property(made DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
        list(APPEND targets ${made})
    endwhile()
    if(NOT TVP_UNITY)
        set(TVP_UNITY_LIBRARIES)
    endif()
    foreach(target IN LISTS TVP_UNITY_LIBRARIES)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    endforeach()
    foreach(file IN LISTS TVP_UNITY_SKIP)
        get_filename_component(dir ${PROJECT_SOURCE_DIR}/${file} DIRECTORY)
        set_source_files_properties(${PROJECT_SOURCE_DIR}/${file} DIRECTORY ${dir}
            PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endforeach()
    get_target_property(moc Qt6::moc LOCATION)
    set(TVP_MOC ${moc})
    configure_file(${PROJECT_SOURCE_DIR}/cmake/moc_for_tests.sh.in ${PROJECT_BINARY_DIR}/moc_for_tests.sh
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
        @ONLY)
    foreach(target IN LISTS targets)
        get_target_property(automoc ${target} AUTOMOC)
        get_target_property(linked ${target} LINK_LIBRARIES)
        if(automoc AND "Qt6::Test" IN_LIST linked)
            set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${PROJECT_BINARY_DIR}/moc_for_tests.sh)
        endif()
        tvp_unity_outsiders_take_group_main(${target})
        get_target_property(type ${target} TYPE)
        get_target_property(skip ${target} DISABLE_PRECOMPILE_HEADERS)
        if(skip OR target MATCHES "^tvp_pch_" OR NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY)$")
            continue()
        endif()
        get_target_property(linked ${target} LINK_LIBRARIES)
        get_target_property(dir ${target} SOURCE_DIR)
        file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${dir})
        string(MAKE_C_IDENTIFIER "tvp_pch_${folder}" test_host)
        if(NOT TVP_PCH)
            continue()
        elseif("Qt6::Test" IN_LIST linked AND TARGET ${test_host})
            target_precompile_headers(${target} REUSE_FROM ${test_host})
        elseif(target IN_LIST TVP_PCH_LIBRARIES)
            target_precompile_headers(${target} REUSE_FROM tvp_pch_libraries)
        elseif(target STREQUAL "tvptool")
            target_precompile_headers(${target} PRIVATE ${TVP_PCH_HEADERS})
        endif()
    endforeach()
endfunction()
