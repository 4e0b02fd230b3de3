// The stops of a thread's end: what the exits of the editor (Qt's exit(1) on a lost X connection)
// rely on to stop the process's threads before its static objects go.

#include "Util/StopOnExit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

TEST(StopOnExit, AThreadsEndRunsItsOwnLivingStopsNewestFirst)
{
    std::mutex mutex;
    std::vector<std::string> ran;
    const auto record = [&](const char* name) {
        return [&, name] {
            const std::lock_guard<std::mutex> lock(mutex);
            ran.push_back(std::string(name) + (Util::StopOnExit::Ending() ? "" : " before the end"));
        };
    };
    // Made on the test's thread: not this thread's to run.
    const Util::StopOnExit others(record("other thread's"));
    std::unique_ptr<Util::StopOnExit> first;
    std::unique_ptr<Util::StopOnExit> gone;
    std::unique_ptr<Util::StopOnExit> last;
    bool endingBefore = true;
    std::thread([&] {
        endingBefore = Util::StopOnExit::Ending();
        first = std::make_unique<Util::StopOnExit>(record("first"));
        gone = std::make_unique<Util::StopOnExit>(record("let go of"));
        last = std::make_unique<Util::StopOnExit>(record("last"));
        gone.reset();
    }).join();
    EXPECT_FALSE(endingBefore);
    EXPECT_EQ(ran, (std::vector<std::string>{"last", "first"}));
    EXPECT_FALSE(Util::StopOnExit::Ending()) << "another thread's end is not this one's";
}

TEST(StopOnExit, LettingGoOfAStopOnAnotherThreadWaitsWhileItRuns)
{
    std::atomic<bool> running{false};
    std::atomic<bool> done{false};
    std::unique_ptr<Util::StopOnExit> stop;
    std::thread ending([&] {
        stop = std::make_unique<Util::StopOnExit>([&] {
            running = true;
            std::this_thread::sleep_for(300ms);
            done = true;
        });
    });
    while (!running)
        std::this_thread::sleep_for(1ms);
    // The owner goes while its stop runs: what the stop uses must outlive it.
    stop.reset();
    EXPECT_TRUE(done) << "the stop's owner went while its stop still ran";
    ending.join();
}

bool s_stopped = false;

TEST(StopOnExitDeathTest, ExitRunsTheStopsBeforeTheExitHandlersMadeEarlier)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // Registered first, so run after every static object made later has gone.
            std::atexit([] {
                if (!s_stopped) {
                    std::fputs("the stop did not run before the exit handlers\n", stderr);
                    std::_Exit(2);
                }
            });
            static const Util::StopOnExit* const stop = new Util::StopOnExit([] { s_stopped = true; });
            (void)stop;
            std::exit(1);
        },
        ::testing::ExitedWithCode(1), "");
}

} // namespace
