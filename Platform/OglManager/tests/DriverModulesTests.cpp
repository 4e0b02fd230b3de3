// What the OpenGL probe keeps of the driver GLX loads for its display. A driver unloaded with the
// display leaves what it set up once with nothing pointing to it, and a leak checker reports that
// as the process's leak, its frames inside the unloaded driver printed as an unknown module: the
// probe keeps the driver loaded instead. Here a stand-in driver of our own is loaded, used and
// closed in a process of its own, kept as the probe keeps a driver and not, under LeakSanitizer
// with the tests' suppressions and either unwinder: kept, it is still loaded and nothing is
// reported; left to unload, the same allocation is reported, as any leak of our own code must be.

#include "TestSupport/ShellRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ProbeRun = TestSupport::ShellRun;

// The probe program's standard output and error, and its exit status.
ProbeRun RunProbe(const std::string& mode, bool fastUnwind)
{
    return TestSupport::RunShell(std::string("ASAN_OPTIONS=detect_leaks=1:exitcode=66:fast_unwind_on_malloc=")
                                 + (fastUnwind ? "1" : "0") + " LSAN_OPTIONS=suppressions='" KALEON_LSAN_SUPPRESSIONS
                                 "' '" KALEON_DRIVER_LEAK_PROBE "' '" KALEON_STANDIN_DRIVER "' " + mode + " 2>&1");
}

constexpr bool kLeakChecked =
#ifdef __SANITIZE_ADDRESS__
    true;
#else
    false;
#endif

struct Case
{
    const char* name;
    bool fastUnwind;
};

class OpenGlDriverModules : public testing::TestWithParam<Case>
{
};

TEST_P(OpenGlDriverModules, ADriverKeptLeavesNothingToReport)
{
    const ProbeRun run = RunProbe("kept", GetParam().fastUnwind);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("loaded once closed: yes"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("LeakSanitizer"), std::string::npos) << run.output;
}

TEST_P(OpenGlDriverModules, OurOwnLibraryUnloadedIsReported)
{
    const ProbeRun run = RunProbe("ours", GetParam().fastUnwind);
    EXPECT_NE(run.output.find("loaded once closed: no"), std::string::npos) << run.output;
    if (!kLeakChecked)
        GTEST_SKIP() << "built without LeakSanitizer: only the unloading is checked";
    EXPECT_EQ(run.status, 66) << run.output;
    EXPECT_NE(run.output.find("Direct leak of 128 byte(s)"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Unwinders, OpenGlDriverModules,
                         testing::Values(Case{"fast", true}, Case{"full", false}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
