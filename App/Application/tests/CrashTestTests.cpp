#include "DiagnosticTestSupport.h"
#include "TestSupport.h"

#include "Testing/CrashTest.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <QElapsedTimer>

#include <csignal>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Call
{
    QString reason;
    bool onGuiThread;
    bool operator==(const Call& other) const { return reason == other.reason && onGuiThread == other.onGuiThread; }
};

// Shared with the crash function, which may outlive a test that failed before it fired.
struct CallLog
{
    std::vector<Call> Calls() const
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }
    mutable std::mutex mutex;
    std::vector<Call> calls;
};

App::CrashTest::CrashFunction Recorder(const std::shared_ptr<CallLog>& log)
{
    return [log, gui = std::this_thread::get_id()](const QString& reason) {
        const std::lock_guard<std::mutex> lock(log->mutex);
        log->calls.push_back({reason, std::this_thread::get_id() == gui});
    };
}

// Processes events until a zero timer armed now has fired: a crash armed with delay 0 before
// it has fired by then.
void RunZeroTimers()
{
    bool done = false;
    QObject context;
    QTimer::singleShot(0, &context, [&] { done = true; });
    TestSupport::WaitUntil([&] { return done; });
}

// Processes events until a timer armed now with the delay has fired: an earlier timer as precise
// armed before has fired by then too.
void RunTimersOf(int delayMs)
{
    bool done = false;
    QObject context;
    QTimer::singleShot(delayMs, Qt::PreciseTimer, &context, [&] { done = true; });
    TestSupport::WaitUntil([&] { return done; });
}

TEST(CrashTest, ArmsTheRequestedCrashOnlyForAllowedValues)
{
    struct Case {
        const char* fault;
        QStringList arguments;
        std::vector<Call> calls;
        std::string error;
        // The default delay armed when no delay was given: the row waits past it.
        bool pastTheDefaultDelay = false;
    };
    const Case cases[] = {
        {"defaults_not_segfault_on_background", {"--test-crash-after=0"}, {{"segfault", false}}, ""},
        {"main_thread_ignored",
         {"--test-crash-after", "0", "--test-crash-thread=main", "--test-crash-reason=exception"},
         {{"exception", true}},
         ""},
        {"text_delay_not_zero", {"--test-crash-after=soon", "--test-crash-thread=main"}, {{"segfault", true}}, ""},
        {"armed_without_the_delay_option", {"--test-crash-reason=exception", "--test-crash-thread=main"}, {}, ""},
        {"armed_by_the_default_delay_without_options", {}, {}, "", true},
        {"unknown_reason_armed",
         {"--test-crash-after=0", "--test-crash-reason=crash"},
         {},
         "crash isn't supported value for test-crash-reason"},
        {"reason_compared_without_case",
         {"--test-crash-after=0", "--test-crash-reason=Segfault"},
         {},
         "Segfault isn't supported value for test-crash-reason"},
        {"unknown_thread_armed",
         {"--test-crash-after=0", "--test-crash-thread=worker"},
         {},
         "worker isn't supported value for test-crash-thread"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const auto log = std::make_shared<CallLog>();
        App::CrashTest test(Recorder(log));
        const TestSupport::LogCapture capture;

        test.run(*TestSupport::ParserFor(test, c.arguments));
        EXPECT_TRUE(log->Calls().empty()) << "run crashed before the event loop";
        RunZeroTimers();
        if (c.pastTheDefaultDelay)
            RunTimersOf(test.getCLO().constFirst().defaultValues().value(0).toInt() + 50);

        EXPECT_EQ(c.calls, log->Calls());
        const std::vector<std::string> errors = capture.Messages(google::GLOG_ERROR);
        EXPECT_EQ(c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error}, errors);
    }
}

TEST(CrashTest, CrashesOnceTheDelayHasPassed)
{
    const auto log = std::make_shared<CallLog>();
    App::CrashTest test(Recorder(log));
    QElapsedTimer clock;
    clock.start();

    test.run(*TestSupport::ParserFor(test, {"--test-crash-after=300", "--test-crash-thread=main"}));
    RunZeroTimers();
    EXPECT_TRUE(log->Calls().empty());

    ASSERT_TRUE(TestSupport::WaitUntil([&] { return !log->Calls().empty(); }));
    EXPECT_GE(clock.elapsed(), 290);
    EXPECT_EQ((std::vector<Call>{{"segfault", true}}), log->Calls());
}

TEST(CrashTest, ExceptionReasonThrowsAndUnknownReasonsDoNothing)
{
    try {
        App::CrashTest::doCrash("exception");
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ("Exception from test-crash-after", error.what());
    }
    EXPECT_NO_THROW(App::CrashTest::doCrash("Exception"));
    EXPECT_NO_THROW(App::CrashTest::doCrash(""));
}

TEST(CrashTest, OptionsDescribeTheirAllowedValues)
{
    struct Expected {
        const char* name;
        const char* valueName;
        const char* defaultValue;
        const char* description;
    };
    const Expected expected[] = {
        {"test-crash-after", "crashTimeout", "1000", "Set crash after timeout in ms"},
        {"test-crash-reason", "crashReason", "segfault",
         "Select a crash reason for test-crash-after, available: segfault, exception"},
        {"test-crash-thread", "crashThread", "background",
         "Select a crash thread for test-crash-after, available: main, background"},
    };
    const QList<QCommandLineOption> options = App::CrashTest().getCLO();
    ASSERT_EQ(3, options.size());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(QStringList{expected[i].name}, options[i].names());
        EXPECT_EQ(expected[i].valueName, options[i].valueName());
        EXPECT_EQ(QStringList{expected[i].defaultValue}, options[i].defaultValues());
        EXPECT_EQ(expected[i].description, options[i].description());
    }
}

// Runs the real crash test over arguments and lets the event loop turn until it strikes.
void CrashAsAsked(const QStringList& arguments)
{
    App::CrashTest test;
    test.run(*TestSupport::ParserFor(test, arguments));
    TestSupport::WaitUntil([] { return false; });
}

TEST(CrashTestDeathTest, EndsTheProcessTheWayItWasAsked)
{
    // The process has Qt's threads: the child starts afresh.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
#ifdef __SANITIZE_ADDRESS__
    // The address sanitizer reports the access violation and exits, with status 1 unless its
    // options give it a code of its own (CI's do).
    const auto accessViolation = [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) != 0; };
    const char* const accessViolationText = "SEGV";
#else
    const auto accessViolation = testing::KilledBySignal(SIGSEGV);
    const char* const accessViolationText = "";
#endif
    // The threads are dispatched as the table above shows; these are the real crashes.
    EXPECT_EXIT(CrashAsAsked({"--test-crash-after=0"}), accessViolation, accessViolationText);
    EXPECT_EXIT(CrashAsAsked({"--test-crash-after=0", "--test-crash-reason=exception"}),
                testing::KilledBySignal(SIGABRT), "Exception from test-crash-after");
}

} // namespace
