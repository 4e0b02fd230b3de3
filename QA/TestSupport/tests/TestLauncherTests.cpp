#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

#include <cstdio>

#include "GoogleTestVariables.h"

namespace {

const QString kLauncher = QStringLiteral(KALEON_TEST_LAUNCHER);
const QString kFixture = QStringLiteral(KALEON_LAUNCHER_FIXTURE);

struct Outcome
{
    int exitCode = -1;
    QString output;
    qint64 milliseconds = 0;
};

// The fixture's tests that the filter names (all of them without one), through the launcher as
// CTest starts it, in the environment of this program (CI's sanitizer options where CI runs it)
// with the variables given ("NAME=value", space-separated).
Outcome Launch(const QString& report, const char* filter, const QString& bound = QStringLiteral("60"),
               const char* environment = nullptr)
{
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const QString& variable : QString::fromLatin1(environment).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        variables.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    QStringList arguments{report, bound, kFixture};
    if (filter)
        arguments << QStringLiteral("--gtest_filter=") + QLatin1String(filter);
    QProcess process;
    process.setProcessEnvironment(variables);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(kLauncher, arguments);
    EXPECT_TRUE(process.waitForFinished(120000)) << (filter ? filter : "all tests");
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll()), clock.elapsed()};
}

struct Case
{
    const char* name;
    const char* filter; // the entry's own, none for all the fixture's tests
    const char* verdict; // the launcher's own line
    const char* evidence; // what shows the real mechanism at work
    bool needsSanitizers = false;
    const char* environment = nullptr; // what the shell that starts CTest holds
    // Seconds per test: short where a hang is to be cut off, with room for a sanitizer's checks
    // at exit on two busy cores elsewhere.
    const char* bound = "20";
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class LauncherFails : public testing::TestWithParam<Case>
{
};

TEST_P(LauncherFails, AndSaysWhy)
{
    const Case& c = GetParam();
#ifndef KALEON_SANITIZED
    if (c.needsSanitizers)
        GTEST_SKIP() << "only a sanitised build finds it";
#endif
    const QTemporaryDir results;
    const Outcome outcome =
            Launch(results.filePath(QStringLiteral("Fixture.json")), c.filter, QLatin1String(c.bound), c.environment);
    const std::string output = outcome.output.toStdString();
    EXPECT_EQ(outcome.exitCode, 1) << output;
    EXPECT_TRUE(outcome.output.contains(QLatin1String(c.verdict))) << output;
    EXPECT_TRUE(outcome.output.contains(QLatin1String(c.evidence))) << output;
    EXPECT_LT(outcome.milliseconds, 30000) << "a hang is cut off long before CTest's timeout";
}

INSTANTIATE_TEST_SUITE_P(
    Run, LauncherFails,
    testing::Values(
        Case{"LeakFoundAtExit", "Case.Passes:Case.Leaks", "after its last test", "LeakSanitizer", true},
        Case{"UseOfFreedMemoryInAStaticDestructor", "Case.UsesFreedMemoryAtExit", "after its last test",
             "heap-use-after-free", true},
        Case{"SignedOverflowInAStaticDestructor", "Case.OverflowsAtExit", "after its last test",
             "signed integer overflow", true},
        Case{"ExitWithOneAfterTheLastTest", "Case.ExitsWithOneAtExit", "with status 1 after its last test",
             "[  PASSED  ] 1 test", false},
        Case{"ParameterisedFailureNextToASkip", "Inst/Param.*:Case.Skips", "1 of 3 tests failed: Inst/Param.Fails/1\n",
             "[  SKIPPED ] 1 test", false},
        Case{"FailureFollowedByItsEndMarkerFromAnotherTest", "Case.Fails:Case.PrintsTheEndOfAnother",
             "1 of 2 tests failed: Case.Fails\n", "[       OK ] Case.Fails (", false},
        Case{"AbortInAStaticDestructor", "Case.AbortsAtExit", "ended by signal 6 (Aborted) after its last test\n",
             "[  PASSED  ] 1 test", false},
        Case{"FailureUnderStatusZero", "Case.Fails:Case.MakesMainReturnZero",
             "ended with status 0 after its last test\nFailed tests: Case.Fails\n", "[  FAILED  ] 1 test, listed below",
             false},
        // The whole fixture runs until Case.ExitsWithZero ends it, whatever filter the shell holds.
        Case{"FilterInTheShell", nullptr, "during Case.ExitsWithZero\n", "[ RUN      ] Case.Fails\n", false,
             "GTEST_FILTER=Case.Passes"},
        Case{"BazelFilterInTheShell", nullptr, "during Case.ExitsWithZero\n", "[ RUN      ] Case.Fails\n", false,
             "TESTBRIDGE_TEST_ONLY=Case.Passes"},
        Case{"ShardInTheShell", "Case.Passes:Case.Fails", "1 of 2 tests failed: Case.Fails\n",
             "[ RUN      ] Case.Fails\n", false, "GTEST_TOTAL_SHARDS=2 GTEST_SHARD_INDEX=0"},
        Case{"BreakOnFailureInTheShell", "Case.Passes:Case.Fails", "1 of 2 tests failed: Case.Fails\n",
             "[  FAILED  ] Case.Fails (", false, "GTEST_BREAK_ON_FAILURE=1"},
        Case{"Crash", "Case.Passes:Case.Crashes", "during Case.Crashes\n", "by signal 6", false},
        Case{"NoTestToRun", "Case.Renamed", "LauncherFixture ran no test\n", "0 tests from 0 test suites ran", false},
        Case{"Hang", "Case.Passes:Case.Hangs", "during Case.Hangs\n", "Case.Hangs did not end within 2 s", false,
             nullptr, "2"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// No test ran to its end: CTest shows the entry as skipped (SKIP_RETURN_CODE), not as passed, and
// the launcher's line says why, each reason once.
class LauncherSkips : public testing::TestWithParam<Case>
{
};

TEST_P(LauncherSkips, AndCounts)
{
    const Case& c = GetParam();
    const QTemporaryDir results;
    const Outcome outcome = Launch(results.filePath(QStringLiteral("Fixture.json")), c.filter, QStringLiteral("60"),
                                   c.environment);
    const std::string output = outcome.output.toStdString();
    EXPECT_EQ(outcome.exitCode, KALEON_TEST_SKIPPED) << output;
    EXPECT_TRUE(outcome.output.contains(QLatin1String(c.verdict))) << output;
    EXPECT_TRUE(outcome.output.contains(QLatin1String(c.evidence))) << output;
}

INSTANTIATE_TEST_SUITE_P(
    Run, LauncherSkips,
    testing::Values(Case{"EveryTestSkipped", "Case.Skips",
                         "LauncherFixture: no test ran to its end (1 skipped): skipped on purpose\n",
                         "[  SKIPPED ] 1 test, listed below"},
                    Case{"EveryRowSkippedForOneReason", "Case.Skips:Inst/SkipsAlike.*",
                         "LauncherFixture: no test ran to its end (3 skipped): skipped on purpose\n",
                         "[  SKIPPED ] 3 tests, listed below"},
                    Case{"TwoReasonsInTheirOrderOnOneLine", "Case.SkipsOnTwoLines:Case.Skips",
                         "LauncherFixture: no test ran to its end (2 skipped): skipped on purpose; skipped on two "
                         "lines\n",
                         "[  SKIPPED ] 2 tests, listed below"},
                    Case{"GlobalSetUpSkipped", "Case.Passes:Inst/Param.Fails/0",
                         "LauncherFixture: no test ran to its end (2 skipped): the global set-up skipped on purpose\n",
                         "[  PASSED  ] 2 tests", false, "LAUNCHER_FIXTURE_SKIPS_SET_UP=1"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(Launcher, PassesAProgramWhoseTestsPassedOrWereSkipped)
{
    const QTemporaryDir results;
    const QString report = results.filePath(QStringLiteral("Fixture.json"));
    const Outcome outcome = Launch(report, "Case.Passes:Case.Skips:Inst/Param.Fails/0");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output.toStdString();
    EXPECT_TRUE(outcome.output.contains(QLatin1String("3 tests ran (1 skipped), none failed"))) << outcome.output.toStdString();
    EXPECT_TRUE(QFile::exists(report)) << "kept for CI";
}

TEST(Launcher, NeverReadsAReportOfAnEarlierRun)
{
    const QTemporaryDir results;
    const QString report = results.filePath(QStringLiteral("Fixture.json"));
    ASSERT_EQ(Launch(report, "Case.Passes").exitCode, 0);
    ASSERT_TRUE(QFile::exists(report));

    // Status 0, but no report of its own: the earlier one must not stand in for it.
    const Outcome outcome = Launch(report, "Case.Passes:Case.ExitsWithZero");
    EXPECT_EQ(outcome.exitCode, 1) << outcome.output.toStdString();
    EXPECT_TRUE(outcome.output.contains(QLatin1String("during Case.ExitsWithZero"))) << outcome.output.toStdString();
    EXPECT_FALSE(QFile::exists(report)) << "nothing that CI could take for this run's report";
}

} // namespace

// CTest runs these tests directly, as they judge the launcher; like every entry they run whole
// whatever GoogleTest variables the shell holds. GoogleTest reads them before main, hence a fresh
// start without them.
int main(int argc, char** argv)
{
    if (TestSupport::UnsetGoogleTestVariables()) {
        ::execv("/proc/self/exe", argv);
        std::perror("/proc/self/exe");
        return 1;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
