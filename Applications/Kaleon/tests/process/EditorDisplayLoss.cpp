// The X server going away while the editor starts (a session that ends under a starting editor):
// the editor ends as Qt ends any program whose X connection broke, whatever it was doing, the
// OpenGL probe's thread and the splash's drawing thread included.

#include "../TemporaryProfile.h"
#include "OwnXServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

constexpr int kTimeoutMs = 60000;

// The start-up moments at which the server is killed: a milestone of the editor's log and the
// latest delay after it, the delays spread over the runs from 0 ms.
struct Case
{
    const char* name;
    const char* milestone;
    int runs;
    int latestKillMs;
};

const Case kCases[] = {
    // From the main window's show to the OpenGL probe's end and beyond.
    {"probe_in_the_driver_while_exit_destroys_its_statics", "Main window is shown", 10, 300},
    // The splash draws from the application's creation to the main window's show; the GUI thread
    // learns of the loss at its next request, while the splash may be halfway through a frame.
    {"splash_drawing_while_exit_destroys_qts_statics", "Application created", 6, 150},
};

struct EditorEnd
{
    bool killed = false;
    bool finished = false;
    int exitCode = -1;
    QString log;
};

// Starts the editor on a server of its own and kills the server killAfterMs after the milestone
// is logged; waits for the editor's end.
EditorEnd KilledServerRun(const ShellTestSupport::TemporaryProfile& profile, const char* milestone, int killAfterMs)
{
    ShellTestSupport::OwnXServer server;
    EditorEnd run;
    if (server.Display().isEmpty()) {
        run.log = QStringLiteral("the virtual X server did not start");
        return run;
    }
    const QProcessEnvironment environment = ShellTestSupport::LostDisplayEnvironment(
        profile.Variables(), server.Display(), profile.Path("lsan.supp"), QStringLiteral(KALEON_ASAN_SUPPRESSIONS));

    QProcess editor;
    editor.setProcessEnvironment(environment);
    editor.setReadChannel(QProcess::StandardError);
    QElapsedTimer clock;
    clock.start();
    editor.start(QStringLiteral(KALEON_EDITOR),
                 {QStringLiteral("--offline-emulation-file=") + profile.Path("offline"), profile.Path("fixture.png")});
    while (!run.log.contains(QLatin1String(milestone)) && clock.elapsed() < kTimeoutMs && editor.waitForStarted() &&
           editor.state() == QProcess::Running) {
        editor.waitForReadyRead(100);
        run.log += QString::fromLocal8Bit(editor.readAllStandardError());
    }
    if (run.log.contains(QLatin1String(milestone))) {
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs));
        server.Kill();
        run.killed = true;
    }
    run.finished = editor.waitForFinished(kTimeoutMs);
    if (!run.finished) {
        editor.kill();
        editor.waitForFinished();
    }
    run.exitCode = editor.exitStatus() == QProcess::NormalExit ? editor.exitCode() : -1;
    run.log += QString::fromLocal8Bit(editor.readAllStandardError());
    return run;
}

TEST(EditorDisplayLoss, TheServerKilledWhileTheEditorStartsEndsItAsAnyLostConnectionDoes)
{
    const ShellTestSupport::TemporaryProfile profile;
    const QString settings = profile.Path(KALEON_SETTINGS_FILE);
    QDir().mkpath(QFileInfo(settings).path());
    QFile seeded(settings);
    ASSERT_TRUE(seeded.open(QIODevice::WriteOnly) && seeded.write("[General]\nsendStatistics=true\n") > 0);
    seeded.close();
    QFile offline(profile.Path("offline"));
    ASSERT_TRUE(offline.open(QIODevice::WriteOnly) && offline.write("offline\n") > 0);
    offline.close();
    QImage fixture(64, 48, QImage::Format_RGB32);
    fixture.fill(Qt::darkCyan);
    ASSERT_TRUE(fixture.save(profile.Path("fixture.png")));

    // A crash, a sanitizer's report (status 66 or 67) or a second exit() shows in the status; a
    // crash while the process already ends, in glog's report of it.
    for (const Case& c : kCases) {
        for (int i = 0; i < c.runs; ++i) {
            const int killAfterMs = i * c.latestKillMs / (c.runs - 1);
            SCOPED_TRACE(std::string(c.name) + ": server killed " + std::to_string(killAfterMs) + " ms after \"" +
                         c.milestone + "\"");
            const EditorEnd run = KilledServerRun(profile, c.milestone, killAfterMs);
            ASSERT_TRUE(run.killed) << run.log.toStdString();
            ASSERT_TRUE(run.finished) << "still running after 60 s:\n" << run.log.toStdString();
            EXPECT_EQ(ShellTestSupport::kQtLostConnectionStatus, run.exitCode) << "-1: ended by a signal\n" << run.log.toStdString();
            EXPECT_FALSE(run.log.contains(QLatin1String("*** Aborted at"))) << run.log.toStdString();
        }
    }
}

} // namespace
