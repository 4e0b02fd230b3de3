#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

const QString kLauncher = QStringLiteral(KALEON_TEST_LAUNCHER);
const QString kFixture = QStringLiteral(KALEON_LAUNCHER_FIXTURE);

struct Outcome
{
    int exitCode = -1;
    QString output;
    qint64 milliseconds = 0;
};

// The fixture's tests that the filter names, through the launcher as CTest starts it, in the
// environment of this program (CI's sanitizer options where CI runs it).
Outcome Launch(const QString& report, const QString& filter, const QString& bound = QStringLiteral("60"))
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(kLauncher, {report, bound, kFixture, "--gtest_filter=" + filter});
    EXPECT_TRUE(process.waitForFinished(120000)) << filter.toStdString();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll()), clock.elapsed()};
}

struct Case
{
    const char* name;
    const char* filter;
    const char* verdict; // the launcher's own line
    const char* evidence; // what shows the real mechanism at work
    bool needsSanitizers;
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
    const Outcome outcome = Launch(results.filePath(QStringLiteral("Fixture.json")), QString::fromLatin1(c.filter),
                                   QStringLiteral("2"));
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
        Case{"Crash", "Case.Passes:Case.Crashes", "during Case.Crashes\n", "by signal 6", false},
        Case{"NoTestToRun", "Case.Renamed", "LauncherFixture ran no test\n", "0 tests from 0 test suites ran", false},
        Case{"Hang", "Case.Passes:Case.Hangs", "during Case.Hangs\n", "Case.Hangs did not end within 2 s", false}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(Launcher, PassesAProgramWhoseTestsPassedOrWereSkipped)
{
    const QTemporaryDir results;
    const QString report = results.filePath(QStringLiteral("Fixture.json"));
    const Outcome outcome = Launch(report, QStringLiteral("Case.Passes:Case.Skips:Inst/Param.Fails/0"));
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output.toStdString();
    EXPECT_TRUE(outcome.output.contains(QLatin1String("3 tests ran (1 skipped), none failed"))) << outcome.output.toStdString();
    EXPECT_TRUE(QFile::exists(report)) << "kept for CI";
}

TEST(Launcher, NeverReadsAReportOfAnEarlierRun)
{
    const QTemporaryDir results;
    const QString report = results.filePath(QStringLiteral("Fixture.json"));
    ASSERT_EQ(Launch(report, QStringLiteral("Case.Passes")).exitCode, 0);
    ASSERT_TRUE(QFile::exists(report));

    // Status 0, but no report of its own: the earlier one must not stand in for it.
    const Outcome outcome = Launch(report, QStringLiteral("Case.Passes:Case.ExitsWithZero"));
    EXPECT_EQ(outcome.exitCode, 1) << outcome.output.toStdString();
    EXPECT_TRUE(outcome.output.contains(QLatin1String("during Case.ExitsWithZero"))) << outcome.output.toStdString();
    EXPECT_FALSE(QFile::exists(report)) << "nothing that CI could take for this run's report";
}

} // namespace
