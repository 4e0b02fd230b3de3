// A test program for the launcher's tests: one test of each outcome, a crash in its last test on
// request, and on request a failing exit after its last test, as a leak found at exit gives.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

namespace {

struct ExitAfterTheTests
{
    ~ExitAfterTheTests()
    {
        if (std::getenv("LAUNCHER_FIXTURE_FAIL_AT_EXIT"))
            std::_Exit(23);
    }
} s_exitAfterTheTests;

TEST(Fixture, Passes) { std::cout << "output of the passing test\n"; }

TEST(Fixture, Fails) { ADD_FAILURE() << "the expected failure"; }

TEST(Fixture, Skips) { GTEST_SKIP() << "skipped on purpose"; }

TEST(Fixture, CrashesOnRequest)
{
    if (std::getenv("LAUNCHER_FIXTURE_CRASH"))
        std::abort();
}

} // namespace
