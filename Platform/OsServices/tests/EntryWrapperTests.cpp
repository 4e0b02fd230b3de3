/*
 * Checks that Core::EntryWrapper calls a main-like function with the given argc and argv and
 * returns its result unchanged, while anything thrown out of it, a std::exception or any other
 * value, becomes the result 1.
 */
#include "Core/EntryWrapper.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(EntryWrapperTest, ResultOrOneForAnEscapingException)
{
    struct Case
    {
        const char* name;
        std::function<int(int, char**)> main;
        int expected;
    };
    // A writable array, since argv holds char* and not const char*; the first case checks that
    // argc and argv reach the function.
    char program[] = "KaleonEditor";
    char* argv[] = {program, nullptr};
    const Case cases[] = {
        {"result_passes", [](int argc, char** args) { return argc == 1 && args[0][0] == 'K' ? 7 : -1; }, 7},
        {"standard_exception", [](int, char**) -> int { throw std::runtime_error("failed"); }, 1},
        {"other_exception", [](int, char**) -> int { throw 42; }, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Core::EntryWrapper(c.main, 1, argv)) << c.name;
}

} // namespace
