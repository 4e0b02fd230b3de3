// A program past the bound of its wait names what it waited for and aborts; a wait that ends in
// time ends nothing. Each case runs in a process of its own (a death test).

#include "TestSupport/WaitBound.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>

namespace {

struct Case
{
    const char* name;
    std::function<void()> waits;
    bool aborts;
    const char* told; // on stderr, when it aborts
};

// Longer than every bound below.
void Sleep() { ::sleep(3); }

class WaitBound : public testing::TestWithParam<Case>
{
};

TEST_P(WaitBound, APassedBoundNamesTheWaitAndAborts)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Case& c = GetParam();
    const auto run = [&c] {
        c.waits();
        Sleep();
        std::_Exit(0);
    };
    if (c.aborts)
        EXPECT_EXIT(run(), testing::KilledBySignal(SIGABRT), c.told);
    else
        EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    Waits, WaitBound,
    testing::Values(
        Case{"a_wait_past_its_bound_is_named", [] { TestSupport::Awaiting("the answer", 1); }, true,
             "Still waiting after 1 s for the answer"},
        Case{"the_latest_wait_is_named",
             [] {
                 TestSupport::Awaiting("the question", 1);
                 TestSupport::Awaiting("the answer", 2);
             },
             true, "Still waiting after 2 s for the answer"},
        Case{"a_lifted_bound_ends_nothing",
             [] {
                 TestSupport::Awaiting("the answer", 1);
                 TestSupport::AwaitingNothing();
             },
             false, ""},
        Case{"a_zero_bound_ends_nothing", [] { TestSupport::Awaiting("the answer", 0); }, false, ""}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
