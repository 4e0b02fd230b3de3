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

# A GoogleTest executable whose tests CTest discovers.
function(kaleon_add_test target)
    add_executable(${target} ${ARGN})
    target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
    kaleon_target_defaults(${target})
    # Parameterised cases are named by their name generator; without NO_PRETTY_VALUES CTest
    # would append the parameter's printed bytes to every such name.
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()

# A GoogleTest executable whose tests run inside one QApplication on the offscreen platform, in a
# home folder of their own (the main of QA/TestSupport).
function(kaleon_add_qt_test target)
    kaleon_add_test(${target} ${ARGN})
    target_link_libraries(${target} PRIVATE KaleonQtTestMain)
endfunction()
