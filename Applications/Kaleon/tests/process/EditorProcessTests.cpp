// The editor as a person starts it: a separate process on a real (virtual) X display, with a
// profile of its own.

#include "../TemporaryProfile.h"

#include "GlobalConstants.h"
#include "Util/AppMutexLocker.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <utility>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Does not hang: the sanitised editor needs about 1.5 s alone, many times that on a loaded machine.
constexpr int kTimeoutMs = 60000;

const QColor kFixtureColour(42, 127, 191);

// The editor's settings of a user who has answered the statistics question.
constexpr const char* kStatisticsAnswered = "[General]\nsendStatistics=true\n";

// A profile with the editor's settings seeded, an offline network and a fixture photo.
class EditorProfile : public ShellTestSupport::TemporaryProfile
{
public:
    explicit EditorProfile(const QByteArray& settingsText = kStatisticsAnswered)
    {
        const QString settings = Path(KALEON_SETTINGS_FILE);
        QDir().mkpath(QFileInfo(settings).path());
        QFile seeded(settings);
        if (seeded.open(QIODevice::WriteOnly))
            seeded.write(settingsText);
        QFile offline(Path("offline"));
        if (offline.open(QIODevice::WriteOnly))
            offline.write("offline\n");
        QImage fixture(64, 48, QImage::Format_RGB32);
        fixture.fill(kFixtureColour);
        fixture.save(Path("fixture.png"));
    }

    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(Variables());
        environment.insert(QStringLiteral("GLOG_logtostderr"), QStringLiteral("1"));
        environment.insert(QStringLiteral("GLOG_v"), QStringLiteral("31"));
        environment.remove(QStringLiteral("KALEON_OFFLINE_EMULATION_FILE"));
        // The editor is built as the tests are: the sanitizers skip what the libraries of a real
        // X display do.
        environment.insert(QStringLiteral("LSAN_OPTIONS"), QStringLiteral("suppressions=" KALEON_LSAN_SUPPRESSIONS));
        const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) +
                               QStringLiteral("suppressions=" KALEON_ASAN_SUPPRESSIONS));
        return environment;
    }
};

struct EditorRun
{
    int exitCode = -1;
    bool finished = false;
    qint64 elapsedMs = 0;
    QString log;
};

// Waits for the editor's end (killing it after the time-out) and completes run with how it ended
// and the rest of its standard error.
EditorRun Finished(QProcess& editor, const QElapsedTimer& clock, EditorRun run)
{
    run.finished = editor.waitForFinished(kTimeoutMs);
    run.elapsedMs = clock.elapsed();
    if (!run.finished) {
        editor.kill();
        editor.waitForFinished();
    }
    run.exitCode = editor.exitStatus() == QProcess::NormalExit ? editor.exitCode() : -1;
    run.log += QString::fromLocal8Bit(editor.readAllStandardError());
    return run;
}

// program: the editor, or a shell that starts it.
EditorRun RunEditor(const QProcessEnvironment& environment, const QString& program, const QStringList& arguments)
{
    QProcess editor;
    editor.setProcessEnvironment(environment);
    editor.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    editor.start(program, arguments);
    return Finished(editor, clock, {});
}

EditorRun RunEditor(const EditorProfile& profile, const QStringList& arguments)
{
    return RunEditor(profile.Environment(), QStringLiteral(KALEON_EDITOR), arguments);
}

// Starts the editor and, once ready shows on its standard error, sends it signal; waits for its
// end. Nothing is sent when ready never shows.
EditorRun SignalledRun(const EditorProfile& profile, const QStringList& arguments, const QString& ready, int signal)
{
    QProcess editor;
    editor.setProcessEnvironment(profile.Environment());
    editor.setProcessChannelMode(QProcess::SeparateChannels);
    editor.setReadChannel(QProcess::StandardError);
    QElapsedTimer clock;
    clock.start();
    editor.start(QStringLiteral(KALEON_EDITOR), arguments);
    EditorRun run;
    while (!run.log.contains(ready) && clock.elapsed() < kTimeoutMs && editor.waitForStarted() &&
           editor.state() == QProcess::Running) {
        editor.waitForReadyRead(500);
        run.log += QString::fromLocal8Bit(editor.readAllStandardError());
    }
    if (run.log.contains(ready) && editor.state() == QProcess::Running)
        ::kill(static_cast<pid_t>(editor.processId()), signal);
    return Finished(editor, clock, std::move(run));
}

TEST(EditorProcess, OpensThePhotoNamedOnItsCommandLineAndEnds)
{
    const EditorProfile profile;
    const EditorRun run = RunEditor(profile, {QStringLiteral("--offline-emulation-file=") + profile.Path("offline"),
                                        QStringLiteral("--test-dump-codec-impls=") + profile.Path("dump.txt"),
                                        profile.Path("fixture.png")});
    ASSERT_TRUE(run.finished) << "still running after 60 s:\n" << run.log.toStdString();
    EXPECT_EQ(0, run.exitCode) << run.log.toStdString();

    const QString opened = QStringLiteral("Workspace opened ") + profile.Path("fixture.png") + QStringLiteral(" 64x48");
    int from = 0;
    for (const QString& milestone : {QStringLiteral("Application created, args:"), QStringLiteral("Mediator created"),
                                     QStringLiteral("Main window created"), QStringLiteral("Mediator initialized"),
                                     opened, QStringLiteral("Main window is shown"), QStringLiteral("Ogl initialized")}) {
        const int at = run.log.indexOf(milestone, from);
        EXPECT_NE(-1, at) << "missing, or out of order: " << milestone.toStdString() << "\n" << run.log.toStdString();
        if (at != -1)
            from = at + milestone.size();
    }
    EXPECT_GT(QFileInfo(profile.Path("dump.txt")).size(), 0);
}

TEST(EditorProcess, OpensAPhotoWhoseNameIsNoTextInAUtf8Locale)
{
    const EditorProfile profile;
    // "\xff" is no UTF-8: made a QString, the name is another one.
    const QByteArray photo = QFile::encodeName(profile.Path("photo-")) + "\xff.png";
    std::filesystem::copy_file(QFile::encodeName(profile.Path("fixture.png")).toStdString(), photo.toStdString());
    const auto removed = qScopeGuard([&photo] { std::filesystem::remove(photo.toStdString()); });
    QProcessEnvironment environment = profile.Environment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));

    // QProcess hands its arguments on as text: the shell writes the byte itself.
    const EditorRun run =
        RunEditor(environment, QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$1\" \"$2\" \"$3$(printf '\\377').png\""),
                   QStringLiteral(KALEON_EDITOR), QStringLiteral("--offline-emulation-file=") + profile.Path("offline"),
                   QStringLiteral("--test-dump-codec-impls=") + profile.Path("dump.txt"), profile.Path("photo-")});
    ASSERT_TRUE(run.finished) << "still running after 60 s:\n" << run.log.toStdString();
    EXPECT_EQ(0, run.exitCode) << run.log.toStdString();
    const int opened = run.log.indexOf(QStringLiteral("Workspace opened ") + profile.Path("photo-"));
    ASSERT_NE(-1, opened) << run.log.toStdString();
    EXPECT_TRUE(run.log.mid(opened, run.log.indexOf(QLatin1Char('\n'), opened) - opened).endsWith(QLatin1String(" 64x48")))
        << run.log.toStdString();
}

TEST(EditorProcess, WaitsHalfASecondForARunningInstallerAndEnds)
{
    const EditorProfile profile;
    qputenv("XDG_RUNTIME_DIR", profile.Path("run").toLocal8Bit());
    Util::AppMutexLocker installer(App::INSTALLER_MUTEX_NAME);
    ASSERT_TRUE(installer.TryLockAppMutex());

    const EditorRun run = RunEditor(profile, {profile.Path("fixture.png")});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(0, run.exitCode) << run.log.toStdString();
    EXPECT_GE(run.elapsedMs, 450);
    EXPECT_FALSE(run.log.contains(QStringLiteral("Application created"))) << run.log.toStdString();
}

// As after "sudo -u other" or "su", which keep the first user's runtime folder: for root, whom no
// folder keeps out, the lock folder there is another user's; for anyone else the folder cannot be
// written. Neither mutex can be opened: the editor starts all the same and its log says why.
TEST(EditorProcess, StartsWhenItsMutexesCannotBeOpenedAndLogsWhy)
{
    const EditorProfile profile;
    const QByteArray runtime = QFile::encodeName(profile.Path("run"));
    if (::geteuid() == 0) {
        ASSERT_EQ(0, ::mkdir(runtime + "/kaleon", 0700));
        ASSERT_EQ(0, ::chown(runtime + "/kaleon", 65534, 65534));
    } else {
        ASSERT_EQ(0, ::chmod(runtime, 0500));
    }
    const auto writable = qScopeGuard([&runtime] { ::chmod(runtime, 0700); });

    const QString opened = QStringLiteral("Workspace opened ") + profile.Path("fixture.png") + QStringLiteral(" 64x48");
    const EditorRun run =
        SignalledRun(profile, {QStringLiteral("--offline-emulation-file=") + profile.Path("offline"),
                               profile.Path("fixture.png")},
                     QStringLiteral("Ogl initialized"), SIGTERM);
    for (const QString& said : {QStringLiteral("The installer's mutex could not be tried ("),
                                QStringLiteral("No running-application mutex ("), opened,
                                QStringLiteral("Main window is shown")})
        EXPECT_TRUE(run.log.contains(said)) << "missing: " << said.toStdString() << "\n" << run.log.toStdString();
    // Finished only when it ran until it was signalled.
    EXPECT_TRUE(run.finished) << "ended before its window showed, or still running after 60 s";
    EXPECT_EQ(0, run.exitCode);
}

// The editor ended as File > Exit ends it: by itself, with status 0 and no crash report.
void ExpectEndedAsExitDoes(const EditorRun& run)
{
    ASSERT_TRUE(run.finished) << "still running after 60 s:\n" << run.log.toStdString();
    EXPECT_EQ(0, run.exitCode) << run.log.toStdString();
    EXPECT_FALSE(run.log.contains(QLatin1String("*** Aborted at")))
        << "reported as a crash:\n" << run.log.toStdString();
}

struct EndSignalCase
{
    const char* name;
    int signal;
    // The milestone on the standard error after which the signal is sent.
    const char* ready;
};

void PrintTo(const EndSignalCase& row, std::ostream* out)
{
    *out << row.name;
}

class EditorEndSignal : public testing::TestWithParam<EndSignalCase>
{
};

// What logout, shutdown, a terminal's Ctrl+C and a closed terminal send: the editor ends as File >
// Exit ends it, and the photo shown comes back at the next start.
TEST_P(EditorEndSignal, EndsAsExitDoesAndTheNextStartShowsThePhotoAgain)
{
    const EditorProfile profile;
    const QString offline = QStringLiteral("--offline-emulation-file=") + profile.Path("offline");
    const QString opened = QStringLiteral("Workspace opened ") + profile.Path("fixture.png") + QStringLiteral(" 64x48");

    const EditorRun shown = SignalledRun(profile, {offline, profile.Path("fixture.png")},
                                         QString::fromLatin1(GetParam().ready), GetParam().signal);
    ExpectEndedAsExitDoes(shown);
    ASSERT_TRUE(shown.log.contains(opened)) << shown.log.toStdString();
    {
        const QSettings saved(profile.Path(KALEON_APPLICATION_SETTINGS_FILE), QSettings::IniFormat);
        EXPECT_FALSE(saved.value(QStringLiteral("MainWindow/Geometry")).toByteArray().isEmpty())
            << "the window's geometry was not saved";
        EXPECT_FALSE(saved.value(QStringLiteral("Open/File")).toString().isEmpty()) << "the session was not saved";
    }
    if (HasFatalFailure() || HasNonfatalFailure())
        return;

    // The next start names no photo: the last session brings it back.
    const EditorRun restored = SignalledRun(profile, {offline}, opened, GetParam().signal);
    ExpectEndedAsExitDoes(restored);
    EXPECT_TRUE(restored.log.contains(opened)) << "the photo did not come back:\n" << restored.log.toStdString();
}

const EndSignalCase kEndSignals[] = {
    {"sigterm_of_logout_and_shutdown_is_no_crash", SIGTERM, "Ogl initialized"},
    {"sigint_of_a_terminal_saves_the_session", SIGINT, "Ogl initialized"},
    {"sighup_of_a_closed_terminal_saves_the_session", SIGHUP, "Ogl initialized"},
    {"sigterm_before_the_window_exists_waits_for_the_event_loop", SIGTERM, "Application created"},
};

INSTANTIATE_TEST_SUITE_P(Signals, EditorEndSignal, testing::ValuesIn(kEndSignals),
                         [](const testing::TestParamInfo<EndSignalCase>& info) { return std::string(info.param.name); });

// Settings under which the start asks whether statistics may be sent: they are off, and the
// first start was 60 days ago.
QByteArray StatisticsQuestionDue()
{
    const qint64 firstStart = QDateTime::currentDateTime().addDays(-60).toSecsSinceEpoch();
    return "[General]\nsendStatistics=false\nDateOfFirstStart=" + QByteArray::number(firstStart) + "\n";
}

struct StartBoxCase
{
    const char* name;
    int signal;
    bool statisticsDue;
    const char* option;
};

void PrintTo(const StartBoxCase& row, std::ostream* out)
{
    *out << row.name;
}

class EditorStartBoxSignal : public testing::TestWithParam<StartBoxCase>
{
};

// A logout or Ctrl+C while a box of the start waits for an answer: the box closes unanswered
// and the editor ends as File > Exit ends it, without waiting for the person.
TEST_P(EditorStartBoxSignal, ClosesTheBoxAsCancelAndEndsAsExitDoes)
{
    const StartBoxCase& row = GetParam();
    const EditorProfile profile(row.statisticsDue ? StatisticsQuestionDue() : QByteArray(kStatisticsAnswered));
    QStringList arguments{QStringLiteral("--offline-emulation-file=") + profile.Path("offline")};
    if (row.option != nullptr)
        arguments << QString::fromLatin1(row.option);
    arguments << profile.Path("fixture.png");

    const EditorRun run = SignalledRun(profile, arguments, QStringLiteral("A box opens in the start"), row.signal);
    ASSERT_TRUE(run.log.contains(QStringLiteral("A box opens in the start"))) << run.log.toStdString();
    ExpectEndedAsExitDoes(run);
    if (HasFatalFailure())
        return;
    // No box of the start is left: each one that opened, before the signal or after it, was closed.
    EXPECT_EQ(run.log.count(QStringLiteral("A box opens in the start")), run.log.count(QStringLiteral("is closed unanswered")))
        << run.log.toStdString();
    const QSettings settings(profile.Path(KALEON_SETTINGS_FILE), QSettings::IniFormat);
    EXPECT_EQ(!row.statisticsDue, settings.value(QStringLiteral("sendStatistics")).toBool())
        << "the statistics question was not answered as Disagree";
    const QSettings saved(profile.Path(KALEON_APPLICATION_SETTINGS_FILE), QSettings::IniFormat);
    EXPECT_FALSE(saved.value(QStringLiteral("MainWindow/Geometry")).toByteArray().isEmpty())
        << "the window's geometry was not saved";
}

const StartBoxCase kStartBoxes[] = {
    {"sigterm_under_the_statistics_question", SIGTERM, true, nullptr},
    {"sighup_under_the_statistics_question", SIGHUP, true, nullptr},
    {"sigint_under_the_command_line_help", SIGINT, false, "--help"},
    {"sigterm_under_the_command_line_help", SIGTERM, false, "--help"},
    // The help opens after the signal, once the question is closed: it is closed unanswered too.
    {"sigterm_under_the_statistics_question_before_the_help", SIGTERM, true, "--help"},
};

INSTANTIATE_TEST_SUITE_P(Signals, EditorStartBoxSignal, testing::ValuesIn(kStartBoxes),
                         [](const testing::TestParamInfo<StartBoxCase>& info) {
                             return std::string(info.param.name);
                         });

struct FifoPhotoCase
{
    const char* name;
    // Whether a photo is named after the FIFO; the command line then takes the first it can read.
    bool photoAfter;
    int signal;
};

void PrintTo(const FifoPhotoCase& row, std::ostream* out)
{
    *out << row.name;
}

class EditorFifoPhoto : public testing::TestWithParam<FifoPhotoCase>
{
};

// A FIFO named as the photo is refused without being opened, which would wait for a writer for
// good: the editor starts, and a logout ends it as File > Exit does.
TEST_P(EditorFifoPhoto, IsNeverOpenedAndTheEditorEndsAsExitDoes)
{
    const FifoPhotoCase& row = GetParam();
    const EditorProfile profile;
    const QString fifo = profile.Path("pipe.jpg");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QStringList arguments{QStringLiteral("--offline-emulation-file=") + profile.Path("offline"), fifo};
    if (row.photoAfter)
        arguments << profile.Path("fixture.png");
    const QString ready = row.photoAfter
                              ? QStringLiteral("Workspace opened ") + profile.Path("fixture.png")
                              : QStringLiteral("Workspace cannot open ") + fifo +
                                    QStringLiteral(": \"pipe.jpg\" cannot be opened: it is not a PNG or JPEG picture");

    const EditorRun run = SignalledRun(profile, arguments, ready, row.signal);
    EXPECT_TRUE(run.log.contains(ready)) << "never refused, or never shown:\n" << run.log.toStdString();
    ExpectEndedAsExitDoes(run);
}

const FifoPhotoCase kFifoPhotos[] = {
    {"sigterm_with_a_fifo_as_the_photo", false, SIGTERM},
    {"sigterm_with_a_fifo_before_the_photo", true, SIGTERM},
};

INSTANTIATE_TEST_SUITE_P(Signals, EditorFifoPhoto, testing::ValuesIn(kFifoPhotos),
                         [](const testing::TestParamInfo<FifoPhotoCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
