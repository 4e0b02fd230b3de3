// The end of the workspace's work when a worker does not stop: a file system that does not answer
// holds it in an open past the end's bound. Once the file system answers the worker goes on into
// Qt's image reader, glog and the translations; the process must have ended by then if exit() has
// begun to destroy them. And a save (or print) under way at the end gets the end's bound to finish.

#include "Kaleon/PictureReadAhead.h"
#include "Kaleon/StrayWorkers.h"
#include "Kaleon/WorkspaceWindow.h"
#include "PictureFile_p.h"
#include "PictureWork_p.h"
#include "TestSupport.h"
#include "TestSupport/HeldFile.h"
#include "TestSupport/ProcessThreads.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The status the case's exit() is given, which the process must end with.
constexpr int kExitStatus = 5;

TestSupport::HeldFile* s_held = nullptr;
volatile std::sig_atomic_t s_opened = 0;

// The break of the lease: someone opens the photo.
void OnLeaseBreak(int)
{
    s_opened = 1;
}

// Registered before the objects the worker uses are made, so run by exit() after their end: lets
// the worker's open return, and waits for it to run into what is gone. Ran at all, the process
// was not ended before the static objects went: status 3 (a crash gives a signal).
void LetGoOfThePhoto()
{
    if (s_held == nullptr)
        return;
    const int before = TestSupport::ProcessThreads();
    s_held->Release();
    TestSupport::WaitForFewerThreads(before, 10s);
    std::_Exit(3);
}

// Leaves a worker blocked in the open of a photo under a lease, as the case says, and calls exit().
[[noreturn]] void ExitWithAWorkerBlocked(const std::function<void(const QByteArray& photo)>& leave)
{
    std::atexit(LetGoOfThePhoto);
    auto* folder = new QTemporaryDir;
    const QByteArray photo = QFile::encodeName(folder->filePath(QStringLiteral("held.png")));
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    // Read once here: what the reader uses is made after the handler is registered.
    if (!picture.save(QFile::decodeName(photo)) || Kaleon::ReadPictureFile(photo).image.isNull())
        std::_Exit(2);
    std::signal(SIGURG, OnLeaseBreak);
    s_held = new TestSupport::HeldFile(photo);
    leave(photo);
    for (int waited = 0; waited < 30000 && s_opened == 0; waited += 5)
        std::this_thread::sleep_for(5ms);
    if (s_opened == 0)
        std::_Exit(2);
    std::exit(kExitStatus);
}

TEST(StrayWorkerTest, AWorkerBlockedAtTheEndNeverRunsIntoWhatExitDestroys)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case
    {
        const char* fault;
        std::function<void(const QByteArray& photo)> leave;
    };
    // What exit() finds alive it ends as Qt's exit(1) on a lost display does, through the
    // thread-local stops; what is gone before was ended as main's return ends it.
    const Case cases[] = {
        {"the open's worker, the window gone before exit(), ran on",
         [](const QByteArray& photo) {
             auto* window = new Kaleon::WorkspaceWindow(nullptr, nullptr);
             window->BeginOpen(photo);
             while (s_opened == 0)
                 std::this_thread::sleep_for(5ms);
             delete window;
         }},
        {"the open's worker, the window ended by exit(), ran on",
         [](const QByteArray& photo) { (new Kaleon::WorkspaceWindow(nullptr, nullptr))->BeginOpen(photo); }},
        {"the read-ahead's worker, gone before exit(), ran on",
         [](const QByteArray& photo) {
             auto* readAhead = new Kaleon::PictureReadAhead(photo);
             while (s_opened == 0)
                 std::this_thread::sleep_for(5ms);
             delete readAhead;
         }},
        {"the read-ahead's worker, ended by exit(), ran on",
         [](const QByteArray& photo) { new Kaleon::PictureReadAhead(photo); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        EXPECT_EXIT(ExitWithAWorkerBlocked(c.leave), ::testing::ExitedWithCode(kExitStatus), "")
            << "status 3: the process went on to destroy its static objects under the worker; 2: the case could "
               "not be set up";
    }
}

// Holds a job until it is opened or the job is given up.
struct Latch
{
    void Open()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            open = true;
        }
        changed.notify_all();
    }
    // Whether it was opened, rather than the job given up.
    bool Wait(const std::atomic<bool>& abandoned)
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (!open && !abandoned.load())
            changed.wait_for(lock, 5ms);
        return open;
    }

    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
};

TEST(StrayWorkerTest, TheEndLetsASaveRunOnWithinItsBoundAndNamesOneItGaveUp)
{
    struct Case
    {
        const char* fault;
        std::chrono::milliseconds bound;
        // Whether the save is let finish once the end has given the other jobs up.
        bool finishes;
    };
    const Case cases[] = {
        {"the end gave the save up at once, as a read", 60s, true},
        {"a save not done within the bound went unnamed, or was not given up", 100ms, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        TestSupport::LogCapture log;
        auto latch = std::make_shared<Latch>();
        auto saved = std::make_shared<std::atomic<int>>(0);
        auto readStopped = std::make_shared<std::atomic<bool>>(false);
        auto started = std::make_shared<std::atomic<int>>(0);
        {
            Kaleon::PictureWork work(c.bound);
            // The save writes once the latch opens; given up first, it writes nothing.
            work.Start(
                [latch, saved, started](const std::atomic<bool>& abandoned) -> Kaleon::PictureWork::Done {
                    ++*started;
                    saved->store(latch->Wait(abandoned) && !abandoned.load() ? 1 : -1);
                    return {};
                },
                "\"photo.png\" may not be saved");
            // A read, given up at the end's start: it lets the save go on then, if the case does.
            const bool finishes = c.finishes;
            work.Start([latch, readStopped, started,
                        finishes](const std::atomic<bool>& abandoned) -> Kaleon::PictureWork::Done {
                ++*started;
                while (!abandoned.load())
                    std::this_thread::sleep_for(1ms);
                readStopped->store(true);
                if (finishes)
                    latch->Open();
                return {};
            });
            // A job given up before it starts never runs.
            ASSERT_TRUE(QTest::qWaitFor([&started] { return started->load() == 2; }, 10000));
        }
        // Given up at the end's start, the read stops at once: it is no longer awaited.
        ASSERT_TRUE(QTest::qWaitFor([&readStopped] { return readStopped->load(); }, 10000));
        // Given up past the bound, it stops at once; the end may have left it by then.
        ASSERT_TRUE(QTest::qWaitFor([&saved] { return saved->load() != 0; }, 10000));
        EXPECT_EQ(saved->load(), c.finishes ? 1 : -1);
        const std::vector<std::string> warnings = log.Messages(google::GLOG_WARNING);
        const bool named = std::find(warnings.begin(), warnings.end(), "\"photo.png\" may not be saved") != warnings.end();
        EXPECT_EQ(named, !c.finishes);
    }
}

} // namespace
