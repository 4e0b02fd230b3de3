// The home of the window's background work: results come on the GUI thread unless given up, and
// the end neither waits without bound nor lets a result through.

#include "PictureWork_p.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Holds a job as a file system that does not answer would, until it is opened.
struct Gate
{
    void Open()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            open = true;
        }
        changed.notify_all();
    }
    void Wait()
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return open; });
    }

    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    // The job got past the gate.
    std::atomic<bool> passed{false};
};

TEST(PictureWorkTest, AResultComesOnTheGuiThreadUnlessTheJobIsGivenUp)
{
    struct Case
    {
        const char* fault;
        // Gives the job up, or not, after it was started; the job has by then made its result
        // when made is true.
        std::function<void(Kaleon::PictureWork&, quint64 job)> after;
        bool made;
        bool comes;
    };
    const Case cases[] = {
        {"a result lost", [](Kaleon::PictureWork&, quint64) {}, true, true},
        {"the result of a job given up while it works came", [](Kaleon::PictureWork& work, quint64 job) { work.GiveUp(job); },
         false, false},
        {"the result of a job given up once it was posted came",
         [](Kaleon::PictureWork& work, quint64 job) { work.GiveUp(job); }, true, false},
        {"a result came after the end", [](Kaleon::PictureWork& work, quint64) { work.End(); }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        Kaleon::PictureWork work;
        auto gate = std::make_shared<Gate>();
        auto made = std::make_shared<std::atomic<bool>>(false);
        std::thread::id ranOn;
        int came = 0;
        const quint64 job = work.Start([gate, made, &ranOn, &came](const std::atomic<bool>&) -> Kaleon::PictureWork::Done {
            gate->Wait();
            made->store(true);
            return [&ranOn, &came] {
                ranOn = std::this_thread::get_id();
                ++came;
            };
        });
        EXPECT_TRUE(work.IsRunning(job));
        if (c.made) {
            gate->Open();
            // Posted, not delivered: the event loop has not run.
            ASSERT_TRUE(QTest::qWaitFor([&] { return made->load() && work.Workers() == 0; }, 10000));
            c.after(work, job);
        } else {
            c.after(work, job);
            gate->Open();
        }
        // The worker has ended, and what it posted has come.
        ASSERT_TRUE(QTest::qWaitFor([&work] { return work.Workers() == 0; }, 10000));
        QCoreApplication::processEvents();
        EXPECT_EQ(came, c.comes ? 1 : 0);
        EXPECT_EQ(work.IsRunning(job), false);
        if (c.comes) {
            EXPECT_EQ(ranOn, std::this_thread::get_id());
        }
    }
}

TEST(PictureWorkTest, TheEndGivesUpItsJobsAndWaitsForThemOnlyWithinItsBound)
{
    constexpr auto kBound = 500ms;
    auto gate = std::make_shared<Gate>();
    auto stopped = std::make_shared<std::atomic<bool>>(false);
    auto started = std::make_shared<std::atomic<int>>(0);
    bool came = false;
    QElapsedTimer timer;
    // Opens the gate once the end has returned, or long after its bound should it not return.
    std::promise<void> ended;
    std::thread opener;
    {
        Kaleon::PictureWork work(kBound);
        // One that stops once given up, and one blocked as in a read that does not return.
        work.Start([stopped, started](const std::atomic<bool>& abandoned) -> Kaleon::PictureWork::Done {
            ++*started;
            while (!abandoned.load())
                std::this_thread::sleep_for(1ms);
            stopped->store(true);
            return {};
        });
        work.Start([gate, started, &came](const std::atomic<bool>&) -> Kaleon::PictureWork::Done {
            ++*started;
            gate->Wait();
            gate->passed.store(true);
            return [&came] { came = true; };
        });
        ASSERT_TRUE(QTest::qWaitFor([&started] { return started->load() == 2; }, 10000));
        opener = std::thread([gate, over = ended.get_future()] {
            over.wait_for(30s);
            gate->Open();
        });
        timer.start();
    }
    const auto took = std::chrono::milliseconds(timer.elapsed());
    const bool passedBefore = gate->passed.load();
    EXPECT_TRUE(stopped->load()) << "the job that could be given up was not awaited";
    EXPECT_GE(took, kBound) << "the blocked worker was not waited for";
    EXPECT_FALSE(passedBefore) << "the end waited without bound";

    // The worker left behind wakes once its owner is gone, touches nothing of it and posts nothing.
    ended.set_value();
    opener.join();
    ASSERT_TRUE(QTest::qWaitFor([&gate] { return gate->passed.load(); }, 10000));
    // It has ended, and what it might have posted would have come.
    ASSERT_TRUE(QTest::qWaitFor([] { return !Kaleon::StrayWorkers::AnyAtWork(); }, 60000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(came);
}

} // namespace
