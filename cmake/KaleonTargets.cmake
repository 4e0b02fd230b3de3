# Settings shared by every target of the project.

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

# The tests of a GoogleTest executable, discovered for CTest (further arguments go to
# gtest_discover_tests). Starting a sanitised program and its libraries costs more than most
# tests, so the program runs once for all of them ("<target>.Run") and each test's CTest entry
# reports its own result from that run (QA/TestSupport's launcher). Tests named after RUN_ALONE
# need a process of their own: the run leaves them out and their entries start the program.
function(kaleon_discover_tests target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "RUN_ALONE")
    set(run_filter)
    if(arg_RUN_ALONE)
        list(JOIN arg_RUN_ALONE ":" alone)
        set(run_filter "--gtest_filter=-${alone}")
    endif()
    add_dependencies(${target} KaleonTestLauncher)
    set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR $<TARGET_FILE:KaleonTestLauncher>)
    add_test(NAME ${target}.Run COMMAND KaleonTestLauncher --run $<TARGET_FILE:${target}> ${run_filter}
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${target}.Run PROPERTIES FIXTURES_SETUP ${target}.Run)
    gtest_discover_tests(${target} ${arg_UNPARSED_ARGUMENTS} PROPERTIES FIXTURES_REQUIRED ${target}.Run)
endfunction()

# A GoogleTest executable whose tests CTest discovers.
function(kaleon_add_test target)
    add_executable(${target} ${ARGN})
    target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
    kaleon_target_defaults(${target})
    # Parameterised cases are named by their name generator; without NO_PRETTY_VALUES CTest
    # would append the parameter's printed bytes to every such name.
    kaleon_discover_tests(${target} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()

# A GoogleTest executable whose tests run inside one QApplication on the offscreen platform, in a
# home folder of their own (the main of QA/TestSupport).
function(kaleon_add_qt_test target)
    kaleon_add_test(${target} ${ARGN})
    target_link_libraries(${target} PRIVATE KaleonQtTestMain)
endfunction()
