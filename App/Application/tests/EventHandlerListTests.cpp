/*
 * Tests Core::EventHandlerList with the synchronous policy. Each Notify pass calls the registered
 * observers in registration order, skipping null and repeated registrations, and registrations or
 * removals made during a pass only show in the next pass. HandlerListFixture records every call as
 * "tag:name" and can run a per-observer action, which the table-driven test uses to change the
 * list mid-pass, nest passes or throw. Further tests check that a throwing observer ends the pass
 * without blocking a later pass from another thread, and that passes from two threads never
 * overlap. The last two tests check that NotNull refuses null shared pointers and otherwise shares
 * ownership.
 */
#include "EventHandlerList.h"
#include "NotNull.h"
#include "TestSupport/ProcessThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// An observer notified by the list; onCall is an optional action run on each call, empty for a
// plain recording.
struct Observer
{
    std::string name;
    std::function<void(Observer&)> onCall;
};

using List = Core::EventHandlerList<Observer, Core::SyncExecutePolicy>;

// A list with observers A, B, C, D (D unregistered) that records every call as "tag:name".
struct HandlerListFixture
{
    // D is never registered by the fixture, so tests use it as an unknown observer or register it
    // during a pass.
    Observer a{"A", {}}, b{"B", {}}, c{"C", {}}, d{"D", {}};
    List list;
    std::vector<std::string> calls;

    // Runs one notification pass, recording each observer's name under the given tag before
    // running its action.
    void Pass(const std::string& tag)
    {
        list.Notify([this, tag](Observer* observer) {
            calls.push_back(tag + ":" + observer->name);
            // A copy runs, so that a call may replace its own observer's behaviour.
            const std::function<void(Observer&)> onCall = observer->onCall;
            if (onCall)
                onCall(*observer);
        });
    }
};

// Registering A twice still gives one call per pass, and the null registration adds nothing.
// Unregistering D, which was never registered, and unregistering null both leave A and C
// untouched.
TEST(EventHandlerList, CallsInRegistrationOrderIgnoringNullsAndDuplicates)
{
    HandlerListFixture f;
    f.list.RegisterEventHandler(&f.a);
    f.list.RegisterEventHandler(nullptr);
    f.list.RegisterEventHandler(&f.b);
    f.list.RegisterEventHandler(&f.c);
    f.list.RegisterEventHandler(&f.a);
    f.Pass("1");
    f.list.UnregisterEventHandler(&f.b);
    f.list.UnregisterEventHandler(&f.d);
    f.list.UnregisterEventHandler(nullptr);
    f.Pass("2");

    EXPECT_EQ((std::vector<std::string>{"1:A", "1:B", "1:C", "2:A", "2:C"}), f.calls);
}

TEST(EventHandlerList, ChangesDuringAPassTakeEffectInTheNextOne)
{
    // fault names the wrong behaviour this case guards against; SCOPED_TRACE prints it when the
    // expectation fails.
    struct Case {
        const char* fault;
        std::function<void(HandlerListFixture&)> arrange;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"observer_registered_in_a_pass_called_in_that_pass",
         [](HandlerListFixture& f) { f.a.onCall = [&f](Observer&) { f.list.RegisterEventHandler(&f.d); }; },
         {"1:A", "1:B", "1:C", "2:A", "2:B", "2:C", "2:D"}},
        {"observer_unregistered_by_an_earlier_one_skipped_in_that_pass",
         [](HandlerListFixture& f) { f.a.onCall = [&f](Observer&) { f.list.UnregisterEventHandler(&f.c); }; },
         {"1:A", "1:B", "1:C", "2:A", "2:B"}},
        {"self_unregistration_stops_the_pass",
         [](HandlerListFixture& f) { f.b.onCall = [&f](Observer& self) { f.list.UnregisterEventHandler(&self); }; },
         {"1:A", "1:B", "1:C", "2:A", "2:C"}},
        {"nested_pass_not_completed_inside_the_outer_one",
         [](HandlerListFixture& f) {
             // A clears its own action before nesting, so the nested pass calls A without nesting
             // again; the outer pass then resumes with B and C.
             f.a.onCall = [&f](Observer& self) {
                 self.onCall = nullptr;
                 f.Pass("nested");
             };
         },
         {"1:A", "nested:A", "nested:B", "nested:C", "1:B", "1:C", "2:A", "2:B", "2:C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        HandlerListFixture f;
        for (Observer* observer : {&f.a, &f.b, &f.c})
            f.list.RegisterEventHandler(observer);
        c.arrange(f);
        f.Pass("1");
        // Clearing the actions makes pass 2 a plain recording that shows what pass 1 left behind,
        // e.g. D added or C removed.
        f.a.onCall = f.b.onCall = nullptr;
        f.Pass("2");
        EXPECT_EQ(c.expected, f.calls);
    }
}

TEST(EventHandlerList, AThrowingObserverEndsThePassAndLeavesNoLockHeld)
{
    HandlerListFixture f;
    for (Observer* observer : {&f.a, &f.b, &f.c})
        f.list.RegisterEventHandler(observer);
    f.b.onCall = [](Observer& self) {
        // B clears its action before throwing, so only the first pass throws and the second can
        // complete.
        self.onCall = nullptr;
        throw std::runtime_error("observer failed");
    };
    EXPECT_THROW(f.Pass("1"), std::runtime_error);
    // C is never reached because the exception leaves Notify at B.
    EXPECT_EQ((std::vector<std::string>{"1:A", "1:B"}), f.calls);

    // A pass from another thread would wait forever for a notification lock left held.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    // The thread is detached and owns the promise through a shared_ptr, so a hung pass cannot
    // block the test at a join.
    std::thread([&f, done] {
        f.Pass("2");
        done->set_value();
    }).detach();
    if (finished.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "the notification lock was left held";
        // Aborting instead of returning keeps the hung thread from outliving f, which it still
        // refers to.
        std::abort();
    }
    EXPECT_EQ((std::vector<std::string>{"1:A", "1:B", "2:A", "2:B", "2:C"}), f.calls);
}

TEST(EventHandlerList, PassesFromTwoThreadsRunOneAfterTheOther)
{
    HandlerListFixture f;
    f.list.RegisterEventHandler(&f.a);
    std::mutex mutex;
    std::condition_variable changed;
    bool firstInside = false;
    bool releaseFirst = false;
    // A holds the first pass open until releaseFirst is set; clearing its action first makes it
    // block at most once.
    f.a.onCall = [&](Observer& self) {
        self.onCall = nullptr;
        std::unique_lock<std::mutex> lock(mutex);
        firstInside = true;
        changed.notify_all();
        changed.wait(lock, [&] { return releaseFirst; });
    };

    std::thread first([&f] { f.Pass("first"); });
    {
        std::unique_lock<std::mutex> lock(mutex);
        // Waits until the first pass is inside A before the second pass starts.
        changed.wait(lock, [&] { return firstInside; });
    }
    std::vector<std::string> secondCalls;
    std::atomic<pid_t> secondThread{0};
    std::atomic<bool> secondRan{false};
    std::thread second([&] {
        // Publishes the thread id so the main thread can ask whether this thread is sleeping.
        secondThread = ::gettid();
        f.list.Notify([&](Observer* observer) {
            secondRan = true;
            secondCalls.push_back("second:" + observer->name);
        });
    });
    // The second pass either runs at once, or sleeps until the first has ended.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Stops waiting once the second pass has run, once its thread is seen asleep (taken as waiting
    // for the first pass), or after 10 seconds.
    while (!secondRan && !(secondThread != 0 && TestSupport::ThreadAsleep(secondThread)) &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    {
        const std::lock_guard<std::mutex> lock(mutex);
        // Checked before the first pass is released, so any call recorded here happened while the
        // first pass was still inside A.
        EXPECT_TRUE(secondCalls.empty()) << "the second pass ran while the first was still running";
        releaseFirst = true;
        changed.notify_all();
    }
    first.join();
    second.join();
    // After release, the second pass completes and calls A exactly once.
    EXPECT_EQ((std::vector<std::string>{"second:A"}), secondCalls);
}

// value starts at 7 so access through the wrapper can be checked.
struct Component
{
    int value = 7;
};

TEST(NotNull, RefusesEveryNullPointer)
{
    struct Case {
        const char* fault;
        std::shared_ptr<Component> pointer;
    };
    const auto owner = std::make_shared<Component>();
    const Case cases[] = {
        {"empty_pointer_accepted", nullptr},
        {"owning_pointer_that_stores_null_accepted", std::shared_ptr<Component>(owner, nullptr)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        try {
            NotNull<std::shared_ptr<Component>> wrapped(c.pointer);
            ADD_FAILURE() << "no exception";
        } catch (const std::logic_error& error) {
            EXPECT_STREQ("NotNull can not initialized by null", error.what());
        }
    }
}

TEST(NotNull, SharesTheObject)
{
    const auto component = std::make_shared<Component>();
    const NotNull<std::shared_ptr<Component>> wrapped(component);
    const NotNull<std::shared_ptr<Component>> copy = wrapped;

    // Three owners: component, wrapped and copy.
    EXPECT_EQ(3, component.use_count());
    EXPECT_EQ(component.get(), copy.get());
    EXPECT_EQ(7, copy->value);
    EXPECT_EQ(7, (*copy).value);
    // NotNull converts to a const reference to the pointer it wraps.
    const std::shared_ptr<Component>& back = copy;
    EXPECT_EQ(component, back);
}

} // namespace
