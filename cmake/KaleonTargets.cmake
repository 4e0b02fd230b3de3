# Settings shared by every target of the project.

# ThreadSanitizer, for runs by hand in a build directory of its own (the README's commands): it
# cannot share a build with AddressSanitizer, and CI has no time for a third build.
option(KALEON_TSAN "Build with ThreadSanitizer (not with KALEON_SANITIZE)" OFF)
if(KALEON_TSAN)
    if(KALEON_SANITIZE)
        message(FATAL_ERROR "KALEON_TSAN and KALEON_SANITIZE exclude each other")
    endif()
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()

# Our own code: warnings on (errors with KALEON_WERROR); shared libraries export only what they mark.
function(kaleon_target_defaults target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(KALEON_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    # Source locations in exceptions and log lines name the file relative to the repository,
    # not the machine that built it.
    target_compile_options(${target} PRIVATE "-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=")
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "SHARED_LIBRARY")
        # Inline members stay out of the export table, and calls between a library's own
        # functions bind inside it: far fewer symbols for the loader to look up at start-up.
        # Variables still bind by name, so a single instance of each stays single.
        set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
        target_link_options(${target} PRIVATE LINKER:-Bsymbolic-functions)
    endif()
    if(type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "EXECUTABLE")
        target_link_options(${target} PRIVATE LINKER:-O1)
    endif()
endfunction()

# What every test entry runs in, whatever the machine's or the person's settings: the C locale in
# UTF-8, so that the program's texts are its own English ones where a test chooses no language,
# and the system's messages (strerror) are not translated. A test that needs another sets it itself.
function(kaleon_test_environment)
    set_property(TEST ${ARGN} APPEND PROPERTY ENVIRONMENT_MODIFICATION LC_ALL=set:C.UTF-8 LANGUAGE=unset:)
endfunction()

# The launcher's status for a program in which no test ran to its end (each one skipped, or the
# global set-up skipped them all): CTest shows its entry as skipped, not passed.
set(KALEON_TEST_SKIPPED_STATUS 77)

# The CTest entry of a GoogleTest executable: "<target>", which runs the program once for all its
# tests through QA/TestSupport's launcher. The verdict is the program's exit status read with
# GoogleTest's JSON report of that run (kept as Testing/results/<target>.json); a test that dies
# or passes its bound is named there, and a program in which no test ran to its end shows as
# skipped. The GTEST_* variables of the shell do not reach the program: only its arguments here
# choose its tests. TIMEOUT (600 s) bounds the whole program for CTest, TEST_TIMEOUT (120 s) each
# of its tests. Tests named after RUN_ALONE need a process of their own: the program's entry
# leaves them out and each gets an entry "<target>.<test>". NAME gives the entry another name;
# WRAP is a command the launcher runs under (a virtual X server); ARGS are passed to the program.
function(kaleon_discover_tests target)
    # DISCOVERY_TIMEOUT served CTest's listing of each test; it is still accepted and means nothing.
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "DISCOVERY_TIMEOUT;TIMEOUT;TEST_TIMEOUT;NAME" "RUN_ALONE;WRAP;ARGS")
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "kaleon_discover_tests(${target}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT arg_TIMEOUT)
        set(arg_TIMEOUT 600)
    endif()
    if(NOT arg_TEST_TIMEOUT)
        set(arg_TEST_TIMEOUT 120)
    endif()
    # A program may have several entries; its objects take the watch once.
    get_target_property(watched ${target} KALEON_TEST_WATCHED)
    if(NOT watched)
        target_link_libraries(${target} PRIVATE KaleonTestWatch)
        add_dependencies(${target} KaleonTestLauncher)
        set_target_properties(${target} PROPERTIES KALEON_TEST_WATCHED ON)
    endif()
    set(results ${CMAKE_BINARY_DIR}/Testing/results)
    if(NOT arg_NAME)
        set(arg_NAME ${target})
    endif()
    set(entries ${arg_NAME})
    set(filter)
    if(arg_RUN_ALONE)
        list(JOIN arg_RUN_ALONE ":" alone)
        set(filter "--gtest_filter=-${alone}")
    endif()
    add_test(NAME ${arg_NAME}
             COMMAND ${arg_WRAP} $<TARGET_FILE:KaleonTestLauncher> ${results}/${arg_NAME}.json ${arg_TEST_TIMEOUT} $<TARGET_FILE:${target}> ${filter} ${arg_ARGS}
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    foreach(test IN LISTS arg_RUN_ALONE)
        add_test(NAME ${arg_NAME}.${test}
                 COMMAND ${arg_WRAP} $<TARGET_FILE:KaleonTestLauncher> ${results}/${arg_NAME}.${test}.json ${arg_TEST_TIMEOUT}
                         $<TARGET_FILE:${target}> --gtest_filter=${test}
                 WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
        list(APPEND entries ${arg_NAME}.${test})
    endforeach()
    set_tests_properties(${entries} PROPERTIES TIMEOUT ${arg_TIMEOUT} SKIP_RETURN_CODE ${KALEON_TEST_SKIPPED_STATUS})
    kaleon_test_environment(${entries})
endfunction()

# A GoogleTest executable with its CTest entry.
function(kaleon_add_test target)
    add_executable(${target} ${ARGN})
    target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
    kaleon_target_defaults(${target})
    kaleon_discover_tests(${target})
endfunction()

# A GoogleTest executable whose tests run inside one QApplication on the offscreen platform, in a
# home folder of their own (the main of QA/TestSupport).
function(kaleon_add_qt_test target)
    kaleon_add_test(${target} ${ARGN})
    target_link_libraries(${target} PRIVATE KaleonQtTestMain)
endfunction()
