// The stops of a thread's end: what the exits of the editor (Qt's exit(1) on a lost X connection)
// rely on to stop the process's threads before its static objects go.

#include "Util/StopOnExit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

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

// Opened once by one thread, waited for by others.
class Gate
{
public:
    void Open()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_opened.notify_all();
    }
    // Whether it opened within about ten seconds.
    bool Wait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_opened.wait_for(lock, 10s, [this] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_opened;
    bool m_open = false;
};

// Whether the thread tid of this process sleeps in the kernel, as one waiting on a condition does.
bool Asleep(pid_t tid)
{
    std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
    const std::string text{std::istreambuf_iterator<char>(stat), std::istreambuf_iterator<char>()};
    const std::size_t name = text.rfind(')');
    return name != std::string::npos && name + 2 < text.size() && text[name + 2] == 'S';
}

// A stop that the test holds inside until it lets it return.
struct HeldStop
{
    Gate running;
    Gate release;
    std::atomic<bool> returned{false};
    std::unique_ptr<Util::StopOnExit> stop;
    std::thread ending;

    // Makes the stop on a thread of its own, which ends at once and so runs it.
    void Start()
    {
        ending = std::thread([this] {
            stop = std::make_unique<Util::StopOnExit>([this] {
                running.Open();
                release.Wait();
                returned = true;
            });
        });
    }
    ~HeldStop()
    {
        release.Open();
        if (ending.joinable())
            ending.join();
    }
};

// Lets go of held's stop on a thread of its own while the stop is held inside, and then lets the
// stop return, and besides's too when given; whether letting go waited for held's stop to return.
bool LettingGoWaits(HeldStop& held, HeldStop* besides = nullptr)
{
    std::atomic<pid_t> owner{0};
    std::atomic<bool> letGo{false};
    bool returnedBefore = false;
    std::thread letting([&] {
        owner = ::gettid();
        held.stop.reset();
        returnedBefore = held.returned;
        letGo = true;
    });
    // The owner either comes back at once, or sleeps until the stop has returned.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!letGo && !(owner != 0 && Asleep(owner)) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    held.release.Open();
    if (besides != nullptr)
        besides->release.Open();
    letting.join();
    return returnedBefore;
}

TEST(StopOnExit, LettingGoOfAStopOnAnotherThreadWaitsWhileItRuns)
{
    HeldStop held;
    held.Start();
    ASSERT_TRUE(held.running.Wait());
    // The owner goes while its stop runs: what the stop uses must outlive it.
    EXPECT_TRUE(LettingGoWaits(held)) << "the stop's owner went while its stop still ran";
}

// Two threads' ends run their stops at once: letting go of the one that began first, while the
// other runs too, waits for it all the same.
TEST(StopOnExit, LettingGoOfAStopWaitsWhileItRunsBesideAnotherThreadsStop)
{
    HeldStop first;
    HeldStop second;
    first.Start();
    ASSERT_TRUE(first.running.Wait());
    second.Start();
    ASSERT_TRUE(second.running.Wait());
    EXPECT_TRUE(LettingGoWaits(first, &second)) << "the stop's owner went while its stop still ran beside another";
}

// Two threads' ends run their stops at once, and the one that began first returns first: the
// other is still running, and letting go of it waits for it.
TEST(StopOnExit, LettingGoOfAStopWaitsWhileItRunsAfterAnEarlierOneReturned)
{
    HeldStop first;
    HeldStop second;
    first.Start();
    ASSERT_TRUE(first.running.Wait());
    second.Start();
    ASSERT_TRUE(second.running.Wait());
    first.release.Open();
    first.ending.join();
    EXPECT_TRUE(LettingGoWaits(second))
        << "the stop's owner went while its stop still ran: the one that returned before took its place";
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
