# How the test folders declare their tests: the test programs, the labels
# that say which kind of test and which programs, and the time limits.

# The recording stand-ins' generated half (cmake/recording.cmake), written
# once for every folder.
include(${PROJECT_SOURCE_DIR}/cmake/recording.cmake)
set(GLDEMOS_TEST_RECORDING_DIR ${CMAKE_BINARY_DIR}/tests/recording)

# Each test that opens windows runs with an X server of its own (with_x.sh),
# so that such tests run side by side. Those that share something else say
# so by a resource lock: "wine_prefix", the run's one Wine prefix, whose
# programs use the run's X server (tools/test starts it and the prefix's
# server on it), and "host_dpkg", the machine's own package database.
set(WITH_X ${CMAKE_CURRENT_LIST_DIR}/with_x.sh)

# gldemos_uses_window_check(TEST...): the shell tests that source
# window_checks.sh are told where window_check is, and the emulator it needs
# in a cross build.
function(gldemos_uses_window_check)
    set_property(TEST ${ARGN} APPEND PROPERTY ENVIRONMENT
                 "GLDEMOS_WINDOW_CHECK=$<TARGET_FILE:window_check>"
                 "GLDEMOS_WINDOW_CHECK_EMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}")
endfunction()

# gldemos_test_folder(): called first in each test folder, so that its tests
# get their time limits once the folder has declared them all.
function(gldemos_test_folder)
    cmake_language(DEFER CALL _gldemos_time_limits)
endfunction()

# gldemos_tests_of(PROGRAMS program... TESTS test... [TARGETS target...]):
# labels each test with the names of the programs it tests, and makes
# <program>_tests build the TARGETS those tests run, so that tools/test NAME
# builds and runs exactly the tests labelled NAME.
function(gldemos_tests_of)
    cmake_parse_arguments(PARSE_ARGV 0 ARG "" "" "PROGRAMS;TESTS;TARGETS")
    if(ARG_UNPARSED_ARGUMENTS OR NOT ARG_PROGRAMS OR NOT ARG_TESTS)
        message(FATAL_ERROR "gldemos_tests_of: expected PROGRAMS ... TESTS ... [TARGETS ...]")
    endif()
    set_property(TEST ${ARG_TESTS} APPEND PROPERTY LABELS ${ARG_PROGRAMS})
    foreach(program IN LISTS ARG_PROGRAMS)
        if(NOT TARGET ${program}_tests)
            add_custom_target(${program}_tests)
        endif()
        if(ARG_TARGETS)
            add_dependencies(${program}_tests ${ARG_TARGETS})
        endif()
    endforeach()
endfunction()

# <program>_recorded_scene: the program's code compiled for the recording
# stand-ins, once for all the tests and tools that run it there. Each of its
# calls notes its file and line (recording/call_sites.h), named from the
# tree's root, so that a fault is reported at the learner's own line.
function(gldemos_recorded_scene_of program)
    if(TARGET ${program}_recorded_scene)
        return()
    endif()
    gldemos_recorded_scene(${program}_recorded_scene ${program} ${GLDEMOS_TEST_RECORDING_DIR})
    target_link_libraries(${program}_recorded_scene PUBLIC glframe_code recording)
endfunction()

# GoogleTest's header, compiled once for all the test programs of the tree,
# each of which would otherwise spend a second or more reading it. Every
# test program is compiled with SDL's flags, as the header is, so that GCC
# takes it for each of them.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/tests/gtest_header.cpp CONTENT "")
add_library(gldemos_gtest_header OBJECT ${CMAKE_BINARY_DIR}/tests/gtest_header.cpp)
target_link_libraries(gldemos_gtest_header PRIVATE sdl_gl_headers GTest::gtest)
target_precompile_headers(gldemos_gtest_header PRIVATE <gtest/gtest.h>)

# Builds the test program `name` from SOURCES, linked to LIBRARIES and
# GoogleTest, with GoogleTest's entry unless OWN_MAIN says a source has its
# own. PROGRAM names a demo program whose code, all but its main.cpp, is
# tested: its sources are compiled in and its headers are found; with
# RECORDED, as its recorded scene, whose calls are placed at their lines.
function(add_test_executable name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "OWN_MAIN;RECORDED" "PROGRAM" "SOURCES;LIBRARIES")
    if(ARG_UNPARSED_ARGUMENTS OR NOT ARG_SOURCES)
        message(FATAL_ERROR "${name}: expected SOURCES ... [PROGRAM name], not: ${ARG_UNPARSED_ARGUMENTS}")
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_precompile_headers(${name} REUSE_FROM gldemos_gtest_header)
    target_link_libraries(${name} PRIVATE sdl_gl_headers)
    if(ARG_OWN_MAIN)
        target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest)
    else()
        target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest_main)
    endif()
    if(ARG_PROGRAM AND ARG_RECORDED)
        gldemos_recorded_scene_of(${ARG_PROGRAM})
        target_link_libraries(${name} PRIVATE ${ARG_PROGRAM}_recorded_scene)
    elseif(ARG_PROGRAM)
        gldemos_program_scene(${ARG_PROGRAM} sources dirs)
        target_sources(${name} PRIVATE ${sources})
        target_include_directories(${name} PRIVATE ${dirs})
    endif()
endfunction()

# logic_tests builds every test program that the tests labelled logic run,
# so that tools/test logic builds them whatever was built before.
add_custom_target(logic_tests)

# Adds one test program of the frame and scene logic, run against the
# recording stand-ins.
function(add_logic_test name)
    add_test_executable(${name} ${ARGN} RECORDED LIBRARIES glframe_code recording)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS logic)
    add_dependencies(logic_tests ${name})
endfunction()

# Adds one test program of real windows, registered once per SDL 1.2
# implementation. Where the system's libSDL-1.2 is sdl12-compat, the classic
# library's run says so and is reported as skipped.
function(add_display_test name)
    add_test_executable(${name} ${ARGN} ${GLDEMOS_TEST_SUPPORT_DIR}/display/display_main.cpp
                        OWN_MAIN LIBRARIES display_support)
    target_compile_definitions(${name} PRIVATE DEMO_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
                               FRAME_HOOK_PATH="$<TARGET_FILE:frame_hook>")
    # With the program under test named first, the emulator of a cross
    # build is not added by itself.
    set(command ${WITH_X} ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${name}>)
    add_test(NAME ${name}.classic COMMAND ${command})
    set_tests_properties(${name}.classic PROPERTIES ENVIRONMENT "GLDEMOS_SDL_IMPL=classic")
    add_test(NAME ${name}.compat COMMAND ${command})
    set_tests_properties(${name}.compat PROPERTIES ENVIRONMENT
        "GLDEMOS_SDL_IMPL=compat;LD_LIBRARY_PATH=${SDL12COMPAT_DIR}")
    set_tests_properties(${name}.classic ${name}.compat PROPERTIES
        LABELS display SKIP_RETURN_CODE 77)
    # The tests' own waits grow as their time limits do under an emulator.
    if(CMAKE_CROSSCOMPILING_EMULATOR)
        set_property(TEST ${name}.classic ${name}.compat APPEND PROPERTY ENVIRONMENT
                     "GLDEMOS_TIME_FACTOR=5")
    endif()
endfunction()
set(GLDEMOS_TEST_SUPPORT_DIR ${CMAKE_CURRENT_LIST_DIR})

# Every test has a time limit, generous for a loaded machine of two cores:
# its own where it sets one, else one for its label. Under an emulator (the
# arm64 build under qemu) every limit is five times as long, and ten times
# for a test labelled slow_under_emulator.
function(_gldemos_time_limits)
    set(timeout_factor 1)
    if(CMAKE_CROSSCOMPILING_EMULATOR)
        set(timeout_factor 5)
    endif()
    get_property(all_tests DIRECTORY PROPERTY TESTS)
    foreach(test IN LISTS all_tests)
        get_test_property(${test} TIMEOUT timeout)
        get_test_property(${test} LABELS labels)
        if(NOT timeout)
            if("new_program" IN_LIST labels)
                set(timeout 1800)
            elseif("web" IN_LIST labels OR "windows" IN_LIST labels OR "install" IN_LIST labels)
                set(timeout 900)
            elseif("display" IN_LIST labels)
                set(timeout 300)
            else()
                set(timeout 120)
            endif()
        endif()
        set(factor ${timeout_factor})
        if(CMAKE_CROSSCOMPILING_EMULATOR AND "slow_under_emulator" IN_LIST labels)
            set(factor 10)
        endif()
        math(EXPR timeout "${timeout} * ${factor}")
        set_tests_properties(${test} PROPERTIES TIMEOUT ${timeout})
        # The longest tests start first, so that the others run beside them:
        # on a run without times of an earlier one, ctest takes a test's
        # cost for how long it takes, here its time limit.
        get_test_property(${test} COST cost)
        if(NOT cost)
            set_tests_properties(${test} PROPERTIES COST ${timeout})
        endif()
    endforeach()
endfunction()
