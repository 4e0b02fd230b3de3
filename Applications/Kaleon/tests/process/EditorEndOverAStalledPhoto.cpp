// The editor's end when the photo it was asked for is no file, or its open does not return. Each
// row runs the editor's own program in-process in a child run of this program, on an X server of
// the row's own, with the photo named on the command line or by the stored last session:
//
// - a FIFO, which is refused without being opened (an open would wait for a writer for good);
// - a regular photo under a write lease this program holds (TestSupport::HeldFile), so that the
//   editor's open of it waits as on a file system that does not answer, until the lease is let go
//   after the row or the system's lease-break time (45 s) has passed;
// - the same photo under a lease the child run holds itself and lets go from an exit handler it
//   registers before the editor makes anything, so that the open returns once the process's static
//   objects are gone: the editor must have ended before (the handler ending the run with status 3
//   once the worker ran on, if nothing crashed first).
//
// Once the refusal is logged, or the main window shows while the photo is being opened, the row
// ends the editor by File > Exit, SIGTERM (a logout) or the X server killed (a session that ends
// under it). The editor must end within a few seconds, with the status of that end (0, or Qt's 1
// for a lost connection), no signal, no sanitizer's report; File > Exit and SIGTERM save the
// settings and the session on the way.

#include "../EditorRun.h"
#include "ChildEditor.h"
#include "MainWindow.h"

#include "Kaleon/WorkspaceWindow.h"
#include "TestSupport/HeldFile.h"
#include "TestSupport/ProcessThreads.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kPollMs = 20;
// The sanitised editor's start on a loaded machine, up to the refusal or the window's show.
constexpr int kReadyTimeoutMs = 60000;
// The end: the workspace waits 2 s for a worker that does not return, and the rest of the end
// takes a second or two under the sanitizers on two busy cores; far less than the lease-break time.
constexpr qint64 kEndBoundMs = 6000;
// How long an end that overran the bound is still awaited, to tell a slow one from one that hangs.
constexpr int kEndGiveUpMs = 20000;

// Said on the standard error by the child run once the main window shows and the photo is being
// opened.
constexpr const char* kOpening = "The test's photo is being opened";
// The line on its standard input that makes the child run choose File > Exit.
constexpr const char* kExitLine = "exit\n";
// Names the photo that the child run holds itself, in its environment.
constexpr const char* kHeldByTheEditor = "KALEON_TEST_PHOTO_HELD_BY_THE_EDITOR";
// Said by the child run once the editor opens the photo it holds, and once it let it go at its
// exit.
constexpr char kHeldPhotoOpened[] = "The editor opens the photo it holds\n";
constexpr char kLetGoAtTheEnd[] = "The photo was let go once the static objects were gone\n";

// ---- the child run: the editor in-process, with File > Exit when the test says so

bool s_child = false;

Kaleon::WorkspaceWindow* Workspace(Kaleon::MainWindow& window)
{
    return dynamic_cast<Kaleon::WorkspaceWindow*>(window.GetWorkspaceWindow());
}

// Whether kExitLine has come on the standard input, which is read without waiting.
bool ExitAsked()
{
    static QByteArray input;
    char buffer[64];
    ssize_t got = 0;
    while ((got = ::read(STDIN_FILENO, buffer, sizeof buffer)) > 0)
        input.append(buffer, int(got));
    return input.contains(kExitLine);
}

void Watch()
{
    if (!s_child)
        return;
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll] {
        static bool opening = false;
        Kaleon::MainWindow* window = ShellTestSupport::FindMainWindow();
        Kaleon::WorkspaceWindow* workspace = window != nullptr ? Workspace(*window) : nullptr;
        if (workspace == nullptr || !window->isVisible())
            return;
        if (!opening && workspace->IsOpening()) {
            opening = true;
            std::fprintf(stderr, "%s\n", kOpening);
        }
        if (ExitAsked()) {
            poll->stop();
            if (auto* exitAction = window->findChild<QAction*>(QStringLiteral("actionExit")))
                exitAction->trigger();
            else
                std::fprintf(stderr, "No File > Exit\n");
        }
    });
    poll->start(kPollMs);
}

TestSupport::HeldFile* s_held = nullptr;

void OnLeaseBreak(int)
{
    const ssize_t written = ::write(STDERR_FILENO, kHeldPhotoOpened, sizeof kHeldPhotoOpened - 1);
    static_cast<void>(written);
}

// Run by exit() once the static objects made after it was registered are gone: the worker's open
// returns, and the worker runs on into what is gone.
void LetGoOfThePhoto()
{
    const int before = TestSupport::ProcessThreads();
    s_held->Release();
    const ssize_t written = ::write(STDERR_FILENO, kLetGoAtTheEnd, sizeof kLetGoAtTheEnd - 1);
    static_cast<void>(written);
    TestSupport::WaitForFewerThreads(before, std::chrono::seconds(10));
    std::_Exit(3);
}

// The child run: argv is the program, "--editor" and the photo to name on the command line, if
// any. The profile and the display come with the environment.
int RunChild(int argc, char** argv)
{
    s_child = true;
    if (const char* held = std::getenv(kHeldByTheEditor)) {
        // Before the editor makes anything, so run after all of it is gone.
        std::atexit(LetGoOfThePhoto);
        std::signal(SIGURG, OnLeaseBreak);
        s_held = new TestSupport::HeldFile(QByteArray(held));
    }
    if (::fcntl(STDIN_FILENO, F_SETFL, ::fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK) != 0)
        return 2;
    std::string offline = "--offline-emulation-file=" + qEnvironmentVariable("HOME").toStdString() + "/offline";
    std::vector<char*> arguments{argv[0], offline.data()};
    if (argc > 2)
        arguments.push_back(argv[2]);
    arguments.push_back(nullptr);
    return Kaleon::Main(static_cast<int>(arguments.size()) - 1, arguments.data());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Watch)

namespace {

// ---- the tests: one child run a row

enum class Photo { Fifo, Stalled, StalledTillTheEnd };
enum class Route { CommandLine, LastSession };
enum class Ending { Exit, Sigterm, DisplayLost };

struct Case
{
    const char* name;
    Photo photo;
    Route route;
    Ending ending;
};

void PrintTo(const Case& row, std::ostream* out)
{
    *out << row.name;
}

// The status each end leaves.
int ExpectedStatus(Ending ending)
{
    switch (ending) {
    case Ending::Exit:
    case Ending::Sigterm:
        return 0;
    case Ending::DisplayLost:
        return ShellTestSupport::kQtLostConnectionStatus;
    }
    return -1;
}

struct EditorEnd
{
    bool ready = false;
    bool finished = false;
    // From the end asked for to the child run's end.
    qint64 endMs = -1;
    int exitCode = -1;
    QString log;
};

// Starts the child run on a server of its own, with photo on its command line if given; once every
// line of ready shows on its standard error (and an open waits for the lease of leased, when
// given), ends the editor as row says and waits for its end.
EditorEnd EndedRun(const ShellTestSupport::EditorProfile& profile, const Case& row, const QString& photo,
                   const QStringList& ready, const TestSupport::HeldFile* leased)
{
    QStringList arguments;
    if (row.route == Route::CommandLine)
        arguments << photo;
    QProcessEnvironment held;
    if (row.photo == Photo::StalledTillTheEnd)
        held.insert(QLatin1String(kHeldByTheEditor), photo);
    QElapsedTimer clock;
    clock.start();
    ShellTestSupport::ChildEditor editor(profile, arguments, held);
    const auto shown = [&editor, &ready, leased] {
        return std::all_of(ready.begin(), ready.end(),
                           [&editor](const QString& line) { return editor.Log().contains(line); }) &&
               (leased == nullptr || leased->Asked());
    };
    // Running collects what the editor says meanwhile.
    while (!shown() && clock.elapsed() < kReadyTimeoutMs && editor.Running(kPollMs)) {
    }
    EditorEnd run;
    run.ready = shown() && editor.Process().state() == QProcess::Running;
    if (run.ready) {
        clock.restart();
        switch (row.ending) {
        case Ending::Exit:
            editor.Process().write(kExitLine);
            editor.Process().waitForBytesWritten();
            break;
        case Ending::Sigterm:
            ::kill(static_cast<pid_t>(editor.Process().processId()), SIGTERM);
            break;
        case Ending::DisplayLost:
            editor.Server().Kill();
            break;
        }
    }
    // Never ready: it is not waited for again.
    run.finished = editor.Finished(run.ready ? kEndGiveUpMs : 0);
    run.endMs = run.ready ? clock.elapsed() : -1;
    run.exitCode = editor.ExitCode();
    run.log = editor.Log();
    return run;
}

class EditorEndOverAStalledPhoto : public testing::TestWithParam<Case>
{
};

TEST_P(EditorEndOverAStalledPhoto, EndsWithinSecondsAsItsEndDoesAndSavesOnTheWay)
{
    const Case& row = GetParam();
    const ShellTestSupport::EditorProfile profile;
    QString photo;
    QStringList ready;
    std::optional<TestSupport::HeldFile> held;
    switch (row.photo) {
    case Photo::Fifo:
        photo = profile.Path("pipe.jpg");
        ASSERT_EQ(::mkfifo(QFile::encodeName(photo).constData(), 0600), 0);
        ready = QStringList{QStringLiteral("Workspace cannot open ") + photo};
        break;
    case Photo::Stalled:
    case Photo::StalledTillTheEnd:
        photo = profile.Path("stalled.png");
        ASSERT_TRUE(ShellTestSupport::FlatPhoto(Qt::darkMagenta).save(photo));
        // The window waits for it; held by the editor, its open has begun (the read-ahead's, on
        // the command line, may begin before the window shows).
        ready = QStringList{QLatin1String(kOpening)};
        if (row.photo == Photo::StalledTillTheEnd)
            ready << QString::fromLatin1(kHeldPhotoOpened).trimmed();
        break;
    }
    // On the command line, an earlier session is stored too: the end that saves the session
    // forgets it, as no photo shows.
    profile.StoreSession(row.route == Route::LastSession ? photo : profile.Path("fixture.png"));
    if (row.photo == Photo::Stalled)
        held.emplace(QFile::encodeName(photo));

    const EditorEnd run = EndedRun(profile, row, photo, ready, held ? &*held : nullptr);
    // Whatever the end, the open it left waits no longer.
    held.reset();
    const bool stalled = row.photo != Photo::Fifo;
    ASSERT_TRUE(run.ready) << "never " << (stalled ? "being opened" : "refused") << ":\n"
                           << run.log.toStdString();
    ASSERT_TRUE(run.finished) << "still running " << kEndGiveUpMs / 1000 << " s after the end was asked for:\n"
                              << run.log.toStdString();
    EXPECT_EQ(ExpectedStatus(row.ending), run.exitCode)
        << "-1: ended by a signal; 66 or 67: a sanitizer's report\n" << run.log.toStdString();
    RecordProperty("end_ms", std::to_string(run.endMs));
    EXPECT_LE(run.endMs, kEndBoundMs) << run.log.toStdString();
    EXPECT_FALSE(run.log.contains(QLatin1String("*** Aborted at"))) << run.log.toStdString();
    EXPECT_FALSE(run.log.contains(QString::fromLatin1(kLetGoAtTheEnd).trimmed()))
        << "the editor went on to destroy its static objects under the worker:\n" << run.log.toStdString();
    EXPECT_FALSE(run.log.contains(QLatin1String("Workspace opened "))) << run.log.toStdString();
    // On a lost display the OpenGL probe, when it is inside the driver, may end the process at
    // once by _exit(1), before anything waits for the open.
    const bool endedByTheProbe = row.ending == Ending::DisplayLost &&
                                 run.log.contains(QLatin1String("The X11 connection of the OpenGL probe broke"));
    if (stalled && !endedByTheProbe) {
        EXPECT_TRUE(run.log.contains(QLatin1String("did not stop in time")))
            << "the open of the photo never stalled:\n" << run.log.toStdString();
    }

    // Qt ends a program whose X connection broke by exit() at once: nothing is saved, and what
    // was stored is kept.
    const QString stored = profile.StoredSession();
    if (row.ending == Ending::DisplayLost) {
        EXPECT_EQ((row.route == Route::LastSession ? photo : profile.Path("fixture.png")).toStdString(),
                  stored.toStdString());
        return;
    }
    EXPECT_TRUE(profile.GeometrySaved()) << "the window's geometry was not saved";
    // A session that was being brought back is kept as it was until its photo shows; a refused
    // photo, or none shown, leaves no session.
    const bool kept = stalled && row.route == Route::LastSession;
    EXPECT_EQ(kept ? photo.toStdString() : std::string(), stored.toStdString());
}

const Case kCases[] = {
    // A FIFO is refused on each route; SIGTERM with one on the command line is
    // EditorFifoPhoto's.
    {"fifo_on_the_command_line_then_exit", Photo::Fifo, Route::CommandLine, Ending::Exit},
    {"fifo_on_the_command_line_then_display_lost", Photo::Fifo, Route::CommandLine, Ending::DisplayLost},
    {"fifo_in_the_last_session_then_exit", Photo::Fifo, Route::LastSession, Ending::Exit},
    {"fifo_in_the_last_session_then_sigterm", Photo::Fifo, Route::LastSession, Ending::Sigterm},
    {"fifo_in_the_last_session_then_display_lost", Photo::Fifo, Route::LastSession, Ending::DisplayLost},
    // An open that does not return holds no end: the window's end, the application's and
    // exit()'s each leave the worker to itself after a bounded wait.
    {"stalled_on_the_command_line_then_exit", Photo::Stalled, Route::CommandLine, Ending::Exit},
    {"stalled_on_the_command_line_then_display_lost", Photo::Stalled, Route::CommandLine, Ending::DisplayLost},
    {"stalled_in_the_last_session_then_exit", Photo::Stalled, Route::LastSession, Ending::Exit},
    {"stalled_in_the_last_session_then_sigterm", Photo::Stalled, Route::LastSession, Ending::Sigterm},
    {"stalled_in_the_last_session_then_display_lost", Photo::Stalled, Route::LastSession, Ending::DisplayLost},
    // The open returns once the process's static objects are gone: the worker must not run on
    // into them, on any end.
    {"stalled_till_the_end_on_the_command_line_then_exit", Photo::StalledTillTheEnd, Route::CommandLine, Ending::Exit},
    {"stalled_till_the_end_on_the_command_line_then_sigterm", Photo::StalledTillTheEnd, Route::CommandLine,
     Ending::Sigterm},
    {"stalled_till_the_end_on_the_command_line_then_display_lost", Photo::StalledTillTheEnd, Route::CommandLine,
     Ending::DisplayLost},
    {"stalled_till_the_end_in_the_last_session_then_exit", Photo::StalledTillTheEnd, Route::LastSession, Ending::Exit},
    {"stalled_till_the_end_in_the_last_session_then_sigterm", Photo::StalledTillTheEnd, Route::LastSession,
     Ending::Sigterm},
};

INSTANTIATE_TEST_SUITE_P(Ends, EditorEndOverAStalledPhoto, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && argc <= 3 && std::strcmp(argv[1], "--editor") == 0)
        return RunChild(argc, argv);
    // For the application's path, which the child runs are started from.
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
