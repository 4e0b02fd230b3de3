#include "CrashHandler/SentryBreadCrumbsLogSink.h"
#include "Tracking/CrashHandlerInitializer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>

namespace {

struct SignalCase
{
    const char* name;
    int signal;
    // What the crash report on the standard error holds; an empty one: no report at all.
    const char* report;
};

void PrintTo(const SignalCase& row, std::ostream* out)
{
    *out << row.name;
}

class CrashReportingDeathTest : public testing::TestWithParam<SignalCase>
{
};

// A crash is reported and still ends the process by its signal; a request to end (SIGTERM at
// logout or shutdown) is no crash: the program decides how to end on it.
TEST_P(CrashReportingDeathTest, ReportsCrashSignalsOnly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const SignalCase& row = GetParam();
    const std::string report = *row.report != '\0' ? std::string(row.report) : std::string("^$");
    EXPECT_EXIT(
        {
            const Tracking::CrashHandlerInitializer reporting(0);
            std::raise(row.signal);
        },
        testing::KilledBySignal(row.signal), report);
}

const SignalCase kSignals[] = {
    {"abort_is_reported", SIGABRT, "SIGABRT .*received by PID"},
    {"illegal_instruction_is_reported", SIGILL, "SIGILL .*received by PID"},
    {"sigterm_is_no_crash", SIGTERM, ""},
};

INSTANTIATE_TEST_SUITE_P(Signals, CrashReportingDeathTest, testing::ValuesIn(kSignals),
                         [](const testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

TEST(BreadCrumbsTest, KeepsTheLatestMessagesOfTheChosenSeveritiesWhileItLives)
{
    const Tracking::CrashHandlerInitializer first(0);
    const Tracking::CrashHandlerInitializer second(0);
    std::vector<std::string> crumbs;
    {
        CrashHandler::SentryBreadCrumbsLogSink sink({google::GLOG_WARNING, google::GLOG_ERROR});
        LOG(INFO) << "not kept";
        for (std::size_t i = 0; i < CrashHandler::SentryBreadCrumbsLogSink::kCapacity + 2; ++i)
            LOG(WARNING) << "warning " << i;
        LOG(ERROR) << "last";
        crumbs = sink.BreadCrumbs();
    }
    ASSERT_EQ(CrashHandler::SentryBreadCrumbsLogSink::kCapacity, crumbs.size());
    EXPECT_NE(std::string::npos, crumbs.front().find("warning 3")) << crumbs.front();
    EXPECT_NE(std::string::npos, crumbs.back().find("last")) << crumbs.back();
    EXPECT_NE(std::string::npos, crumbs.back().find("CrashReportingTests.cpp:")) << "the place is kept";
    LOG(ERROR) << "logging goes on after the sink is gone";
}

} // namespace
