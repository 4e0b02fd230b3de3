# Settings shared by every target of the project.

# Our own code: warnings are errors; shared libraries export only what they mark.
function(kaleon_target_defaults target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "SHARED_LIBRARY")
        set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden)
    endif()
endfunction()

# A GoogleTest executable whose tests CTest discovers.
function(kaleon_add_test target)
    add_executable(${target} ${ARGN})
    target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
    kaleon_target_defaults(${target})
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
endfunction()
