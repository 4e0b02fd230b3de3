// A sanitised program keeps the shared objects it closes loaded, so that data a driver set up for
// itself is not reported as the program's leak, while a leak of its own is. The stand-in driver,
// whose constructor sets up 128 bytes and keeps them in its own data, is loaded and closed by a
// probe built as every program is, and by one built to let modules unload: the second shows what
// the first prevents, on any processor.

#include "TestSupport/ShellRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case
{
    const char* name;
    const char* probe;
    bool leak;
    int status;
    const char* loaded;
    // What the report must say; null where there must be none.
    const char* report;
};

const Case kCases[] = {
    {"AKeptDriverLeavesNothingToReport", KALEON_KEEPING_PROBE, false, 0, "yes", nullptr},
    {"OurLeakBesideAKeptDriverIsReported", KALEON_KEEPING_PROBE, true, 66, "yes", "Direct leak of 24 byte(s)"},
    {"ADriverLeftToUnloadIsReported", KALEON_UNLOADING_PROBE, false, 66, "no", "Direct leak of 128 byte(s)"},
};

class ModulesStayLoaded : public testing::TestWithParam<bool>
{
};

TEST_P(ModulesStayLoaded, OnlyWhatNothingReachesIsReported)
{
    const bool fastUnwind = GetParam();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const TestSupport::ShellRun run = TestSupport::RunShell(
            std::string("ASAN_OPTIONS=detect_leaks=1:exitcode=66:fast_unwind_on_malloc=") + (fastUnwind ? "1" : "0")
            + " LSAN_OPTIONS=suppressions='" KALEON_LSAN_SUPPRESSIONS "' '" + c.probe + "' '" KALEON_STANDIN_DRIVER "'"
            + (c.leak ? " leak" : "") + " 2>&1");
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(std::string("loaded once closed: ") + c.loaded), std::string::npos) << run.output;
        if (c.report == nullptr) {
            EXPECT_EQ(run.output.find("LeakSanitizer"), std::string::npos) << run.output;
        } else {
            EXPECT_NE(run.output.find(c.report), std::string::npos) << run.output;
            EXPECT_NE(run.output.find("1 allocation(s)"), std::string::npos) << "only that leak\n" << run.output;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Unwinders, ModulesStayLoaded, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "fast" : "full"; });

} // namespace
