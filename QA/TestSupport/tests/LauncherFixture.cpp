// A test program for the launcher's tests: each way a run can end, chosen by --gtest_filter (and
// LAUNCHER_FIXTURE_SKIPS_SET_UP, for a global set-up that skips every test).

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <iostream>
#include <thread>

namespace {

enum class AtExit { Nothing, UseFreedMemory, Overflow, ExitWithOne, Abort };
AtExit s_atExit = AtExit::Nothing;
bool s_mainReturnsZero = false;
int* volatile s_pointer = nullptr;
volatile int s_number = INT_MAX;

// After the last test and after GoogleTest's report: where the sanitizers' checks at exit and
// a program's own exit land.
struct Finale
{
    ~Finale()
    {
        switch (s_atExit) {
        case AtExit::Nothing:
            break;
        case AtExit::UseFreedMemory:
            s_pointer = new int(1);
            delete s_pointer;
            s_number = *s_pointer;
            break;
        case AtExit::Overflow:
            s_number = s_number + 1;
            break;
        case AtExit::ExitWithOne:
            std::_Exit(1);
        case AtExit::Abort:
            std::abort();
        }
    }
} s_finale;

TEST(Case, Passes) {}

TEST(Case, Skips) { GTEST_SKIP() << "skipped on purpose"; }

TEST(Case, SkipsOnTwoLines) { GTEST_SKIP() << "skipped\non two lines\n"; }

TEST(Case, Fails) { ADD_FAILURE() << "the expected failure"; }

TEST(Case, PrintsTheEndOfAnother) { std::cout << "[       OK ] Case.Fails (0 ms)\n"; }

TEST(Case, Leaks)
{
    s_pointer = new int[4];
    s_pointer = nullptr;
}

TEST(Case, UsesFreedMemoryAtExit) { s_atExit = AtExit::UseFreedMemory; }

TEST(Case, OverflowsAtExit) { s_atExit = AtExit::Overflow; }

TEST(Case, ExitsWithOneAtExit) { s_atExit = AtExit::ExitWithOne; }

TEST(Case, AbortsAtExit) { s_atExit = AtExit::Abort; }

TEST(Case, MakesMainReturnZero) { s_mainReturnsZero = true; }

TEST(Case, ExitsWithZero) { std::_Exit(0); }

TEST(Case, Crashes) { std::abort(); }

TEST(Case, Hangs) { std::this_thread::sleep_for(std::chrono::minutes(10)); }

class Param : public testing::TestWithParam<int>
{
};

TEST_P(Param, Fails) { EXPECT_NE(GetParam(), 2); }

INSTANTIATE_TEST_SUITE_P(Inst, Param, testing::Values(1, 2));

class SkipsAlike : public testing::TestWithParam<int>
{
};

TEST_P(SkipsAlike, Skips) { GTEST_SKIP() << "skipped on purpose"; }

INSTANTIATE_TEST_SUITE_P(Inst, SkipsAlike, testing::Values(1, 2));

// GoogleTest then lists the tests that never started as run and passed.
class SkippingSetUp : public testing::Environment
{
    void SetUp() override
    {
        if (std::getenv("LAUNCHER_FIXTURE_SKIPS_SET_UP"))
            GTEST_SKIP() << "the global set-up skipped on purpose";
    }
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new SkippingSetUp);
    const int status = RUN_ALL_TESTS();
    return s_mainReturnsZero ? 0 : status;
}
