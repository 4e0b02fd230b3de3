#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

const QString kLauncher = QStringLiteral(KALEON_TEST_LAUNCHER);
const QString kFixture = QStringLiteral(KALEON_LAUNCHER_FIXTURE);
const QString kLog = QStringLiteral(KALEON_TEST_RESULTS_FOLDER "/LauncherFixture.log");

struct Outcome
{
    int exitCode = -1;
    QString output;
};

Outcome Launch(const QStringList& arguments, const QStringList& environment = {})
{
    QProcess process;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const QString& variable : environment)
        variables.insert(variable, QStringLiteral("1"));
    process.setProcessEnvironment(variables);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(kLauncher, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << arguments.join(' ').toStdString();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

Outcome Report(const QString& test)
{
    return Launch({kFixture, "--gtest_filter=" + test, "--gtest_also_run_disabled_tests"});
}

// What the program's own main prints first: the test ran in a start of the program.
bool RanAlone(const Outcome& outcome) { return outcome.output.contains("Running main()"); }

TEST(TestLauncher, EachTestReportsItsOwnOutcomeFromTheOneRun)
{
    const Outcome run = Launch({"--run", kFixture});
    ASSERT_EQ(run.exitCode, 0) << "a failing test is its own entry's failure: " << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("4 tests from 1 test suite ran."));

    struct Case
    {
        const char* test;
        int exitCode;
        const char* shows;
        const char* hides;
    };
    for (const Case& c : {Case{"Fixture.Passes", 0, "output of the passing test", "the expected failure"},
                          Case{"Fixture.Fails", 1, "the expected failure", "output of the passing test"},
                          Case{"Fixture.Skips", 0, "[  SKIPPED ] Fixture.Skips", "the expected failure"},
                          Case{"Fixture.CrashesOnRequest", 0, "[       OK ] Fixture.CrashesOnRequest", "Skips"}}) {
        const Outcome report = Report(c.test);
        EXPECT_EQ(report.exitCode, c.exitCode) << c.test;
        EXPECT_TRUE(report.output.contains(c.shows)) << c.test << ": " << report.output.toStdString();
        EXPECT_FALSE(report.output.contains(c.hides)) << c.test << ": " << report.output.toStdString();
        EXPECT_FALSE(RanAlone(report)) << c.test << " ran again instead of being reported";
    }
}

TEST(TestLauncher, ATestTheRunLeftOutRunsAlone)
{
    ASSERT_EQ(Launch({"--run", kFixture, "--gtest_filter=-Fixture.Fails"}).exitCode, 0);
    const Outcome leftOut = Report("Fixture.Fails");
    EXPECT_EQ(leftOut.exitCode, 1);
    EXPECT_TRUE(RanAlone(leftOut)) << leftOut.output.toStdString();
}

TEST(TestLauncher, ARunOlderThanTheProgramIsNotTrusted)
{
    ASSERT_EQ(Launch({"--run", kFixture}).exitCode, 0);
    QFile log(kLog);
    ASSERT_TRUE(log.open(QIODevice::ReadWrite));
    ASSERT_TRUE(log.setFileTime(QFileInfo(kFixture).lastModified().addSecs(-60), QFileDevice::FileModificationTime));
    log.close();
    const Outcome stale = Report("Fixture.Passes");
    EXPECT_EQ(stale.exitCode, 0);
    EXPECT_TRUE(RanAlone(stale)) << stale.output.toStdString();
}

TEST(TestLauncher, OtherCommandsRunTheProgramItself)
{
    ASSERT_EQ(Launch({"--run", kFixture}).exitCode, 0);
    for (const QStringList& arguments :
         {QStringList{kFixture, "--gtest_filter=Fixture.Pass*"}, QStringList{kFixture, "--gtest_filter=Fixture.Passes", "--gtest_repeat=2"}}) {
        const Outcome outcome = Launch(arguments);
        EXPECT_EQ(outcome.exitCode, 0);
        EXPECT_TRUE(RanAlone(outcome)) << outcome.output.toStdString();
    }
    const Outcome list = Launch({kFixture, "--gtest_list_tests"});
    EXPECT_TRUE(list.output.contains("CrashesOnRequest")) << list.output.toStdString();
}

TEST(TestLauncher, AProgramThatDiesFailsItsRunAndTheTestItDiedIn)
{
    const Outcome run = Launch({"--run", kFixture}, {"LAUNCHER_FIXTURE_CRASH"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.output.contains("before its last test")) << run.output.toStdString();

    const Outcome crashed = Report("Fixture.CrashesOnRequest");
    EXPECT_EQ(crashed.exitCode, 1);
    EXPECT_TRUE(crashed.output.contains("ended during Fixture.CrashesOnRequest")) << crashed.output.toStdString();
    EXPECT_EQ(Report("Fixture.Passes").exitCode, 0) << "the tests before it came to their end";
}

TEST(TestLauncher, AFailureAfterTheLastTestFailsTheRun)
{
    const Outcome run = Launch({"--run", kFixture}, {"LAUNCHER_FIXTURE_FAIL_AT_EXIT"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.output.contains("with status 23 after its last test")) << run.output.toStdString();
}

} // namespace
