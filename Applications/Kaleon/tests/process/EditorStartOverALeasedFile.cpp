// The editor's start when a file it reads as it starts is held by another program: a sync client or
// a file server holds a lease on it, and an open of it waits until the holder lets go or the
// system's lease-break time (45 s by default) has passed. Each row runs the editor's own program
// in-process in a child run of this program, on an X server of the row's own, with this program
// holding a write lease (TestSupport::HeldFile) on
//
// - the file of the stored last session, which the window's first show asks for;
// - the first of two photos named on the command line, which the editor checks to choose one.
//
// Once the editor's open of the held file has asked the lease to be let go, the row sends SIGTERM
// (a logout). The editor must end while the lease is still being broken, that is before the
// lease-break time lets an open that waits for it go on, with status 0, no sanitizer's report, the
// settings and the session saved on the way as the end saves them. A start that waits for the held
// photo on its GUI thread, before any event loop, gives the wait up at the signal: it does not wait
// on for its bound.

#include "../EditorRun.h"
#include "ChildEditor.h"

#include "TestSupport/HeldFile.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/stat.h>

namespace {

constexpr int kPollMs = 20;
// The sanitised editor's start on a loaded machine, up to its open of the held file.
constexpr int kReadyTimeoutMs = 60000;
// The sanitised editor's end after the signal took up to 13 s on one loaded core: a lease-break
// time below about twice that could run out before an editor that does not wait ends.
constexpr int kLeaseBreakFloorMs = 30000;
// What the end is awaited for beyond the lease-break time, only so that a hung run ends.
constexpr int kEndMarginMs = 15000;

// The child run: argv is the program, "--editor" and the photos to name on the command line. The
// profile and the display come with the environment.
int RunChild(int argc, char** argv)
{
    std::string offline = "--offline-emulation-file=" + qEnvironmentVariable("HOME").toStdString() + "/offline";
    std::vector<char*> arguments{argv[0], offline.data()};
    for (int i = 2; i < argc; ++i)
        arguments.push_back(argv[i]);
    arguments.push_back(nullptr);
    return Kaleon::Main(static_cast<int>(arguments.size()) - 1, arguments.data());
}

enum class Held { SessionFile, FirstOfTwoPhotos };

struct Case
{
    const char* name;
    Held held;
};

void PrintTo(const Case& row, std::ostream* out)
{
    *out << row.name;
}

struct EditorStart
{
    bool ready = false;
    bool finished = false;
    // Whether the lease was still being broken when the child run ended: an open that waits for
    // it had not been let go on by the kernel.
    bool endedWhileHeld = false;
    // From SIGTERM to the child run's end.
    qint64 endMs = -1;
    int exitCode = -1;
    QString log;
};

// The system's lease-break time in milliseconds; 0 when it cannot be read.
int LeaseBreakMs()
{
    QFile setting(QStringLiteral("/proc/sys/fs/lease-break-time"));
    if (!setting.open(QIODevice::ReadOnly))
        return 0;
    return setting.readAll().trimmed().toInt() * 1000;
}

// Whether the kernel still breaks the lease on the file at path (/proc/locks names it BREAKING):
// the holder has not let go, and the lease-break time has not run out.
bool LeaseBreaking(const QByteArray& path)
{
    struct stat status {};
    if (::stat(path.constData(), &status) != 0)
        return false;
    const QByteArray inode = ':' + QByteArray::number(static_cast<qulonglong>(status.st_ino)) + ' ';
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : locks.readAll().split('\n')) {
        if (line.contains(" LEASE ") && line.contains(" BREAKING ") && line.contains(inode))
            return true;
    }
    return false;
}

// Starts the child run with photos on its command line on a server of its own; once its open of
// the held file (at heldPath) waits, sends it SIGTERM and waits for its end, past the lease-break
// time at most by kEndMarginMs.
EditorStart SignalledRun(const ShellTestSupport::EditorProfile& profile, const TestSupport::HeldFile& held,
                         const QByteArray& heldPath, const QStringList& photos)
{
    QElapsedTimer clock;
    clock.start();
    ShellTestSupport::ChildEditor editor(profile, photos);
    // Running collects what the editor says meanwhile.
    while (!held.Asked() && clock.elapsed() < kReadyTimeoutMs && editor.Running(kPollMs)) {
    }
    EditorStart run;
    run.ready = held.Asked() && editor.Process().state() == QProcess::Running;
    if (run.ready) {
        ::kill(static_cast<pid_t>(editor.Process().processId()), SIGTERM);
        clock.restart();
    }
    // Never ready: it is not waited for again.
    run.finished = editor.Finished(run.ready ? LeaseBreakMs() + kEndMarginMs : 0);
    run.endedWhileHeld = run.finished && LeaseBreaking(heldPath);
    run.endMs = run.ready ? clock.elapsed() : -1;
    run.exitCode = editor.ExitCode();
    run.log = editor.Log();
    return run;
}

class EditorStartOverALeasedFile : public testing::TestWithParam<Case>
{
};

TEST_P(EditorStartOverALeasedFile, ASignalEndsTheEditorWellWithinTheLeaseBreakTimeAndSavesOnTheWay)
{
    if (LeaseBreakMs() < kLeaseBreakFloorMs)
        GTEST_SKIP() << "the system's lease-break time is too short to tell a wait in the open from an end";
    const Case& row = GetParam();
    const ShellTestSupport::EditorProfile profile;
    const QString fixture = profile.Path("fixture.png");
    profile.StoreSession(fixture);
    QStringList photos;
    std::optional<TestSupport::HeldFile> held;
    QByteArray heldPath;
    switch (row.held) {
    case Held::SessionFile:
        heldPath = QFile::encodeName(profile.SessionFile());
        held.emplace(heldPath);
        break;
    case Held::FirstOfTwoPhotos: {
        photos << profile.Path("held.png") << profile.Path("free.png");
        ASSERT_TRUE(ShellTestSupport::FlatPhoto(Qt::darkMagenta).save(photos[0]));
        ASSERT_TRUE(ShellTestSupport::FlatPhoto(Qt::darkYellow).save(photos[1]));
        heldPath = QFile::encodeName(photos[0]);
        held.emplace(heldPath);
        break;
    }
    }

    const EditorStart run = SignalledRun(profile, *held, heldPath, photos);
    // Whatever the end, the open it left waits no longer, and the session file can be read.
    held.reset();
    ASSERT_TRUE(run.ready) << "never opened the held file:\n" << run.log.toStdString();
    ASSERT_TRUE(run.finished) << "still running past the lease-break time after SIGTERM:\n" << run.log.toStdString();
    EXPECT_TRUE(run.endedWhileHeld) << "the editor ended only once the lease-break time had let its open go on:\n"
                                    << run.log.toStdString();
    EXPECT_EQ(0, run.exitCode) << "-1: ended by a signal; 66 or 67: a sanitizer's report\n" << run.log.toStdString();
    RecordProperty("end_ms", std::to_string(run.endMs));
    EXPECT_FALSE(run.log.contains(QLatin1String("*** Aborted at"))) << run.log.toStdString();
    EXPECT_TRUE(profile.GeometrySaved()) << "the window's geometry was not saved";

    const std::string stored = profile.StoredSession().toStdString();
    switch (row.held) {
    case Held::SessionFile:
        // Being brought back, the session is kept as it was.
        EXPECT_EQ(fixture.toStdString(), stored);
        break;
    case Held::FirstOfTwoPhotos:
        // The free photo, if it showed before the end; never the held one.
        EXPECT_FALSE(run.log.contains(QLatin1String("Workspace opened ") + photos[0])) << run.log.toStdString();
        EXPECT_TRUE(run.log.contains(QLatin1String("The photo \"") + photos[0] +
                                     QLatin1String("\" named on the command line is passed over: another program "
                                                   "holds it, and the editor is asked to end")))
            << "the start waited on for the held photo after the signal\n"
            << run.log.toStdString();
        // Caught before the OpenGL probe, the signal spares the end the driver's load.
        EXPECT_FALSE(run.log.contains(QLatin1String("Ogl initialized"))) << run.log.toStdString();
        EXPECT_TRUE(stored.empty() || stored == photos[1].toStdString()) << stored;
        break;
    }
}

const Case kCases[] = {
    {"session_file_held_then_sigterm", Held::SessionFile},
    {"first_of_two_photos_held_then_sigterm", Held::FirstOfTwoPhotos},
};

INSTANTIATE_TEST_SUITE_P(Starts, EditorStartOverALeasedFile, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--editor") == 0)
        return RunChild(argc, argv);
    // For the application's path, which the child runs are started from.
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
