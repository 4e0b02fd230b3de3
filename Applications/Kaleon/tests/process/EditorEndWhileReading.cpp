// The editor ends promptly while the photo named at its start is still being read: File > Exit,
// an end signal (SIGTERM) or a click on the window's close button, given as the first argument
// ("exit", the default, "signal", "close"), comes once the main window shows and waits for the photo, its decode begun. The read
// is given up, not awaited: the editor must end with status 0 before the decode reaches the last
// step a whole decode of the photo makes, and the photo must never show. The decode is held at its
// start until the end is asked for, so that the end always comes early in the read, however fast
// the machine. The editor's own program runs in-process on a photo of 15000 × 15000 pixels, made
// once and kept in the test's folder for the other runs, with the time that one decoding of it
// took and the steps of libjpeg's progress one decode of it makes.
//
// "server-killed jpg|png": the X server goes away (a session that ends) while the photo is read.
// Qt then ends the process by exit(1) from the GUI thread, the windows left as they are; the
// readers must not run on while exit() destroys the process's static objects. The program runs
// the editor twice in child runs of its own, each on an X server of its own that the child kills,
// once as soon as the photo is awaited and once a while later; each must end with status 1 as
// any lost connection ends it: no signal, no sanitizer's report (status 66 or 67), no crash.

#include "../EditorRun.h"
#include "OwnXServer.h"
#include "MainWindow.h"

#include "JpegDecoder_p.h"
#include "Kaleon/WorkspaceWindow.h"
#include "PictureReader_p.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <glog/logging.h>

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr int kPollMs = 20;
constexpr int kGiveUpMs = 120000;
constexpr int kSide = 15000;

enum class Ending { Exit, Signal, Close, ServerKilled };

Ending s_ending = Ending::Exit;
// For ServerKilled: the child's own X server, and how long after the photo is first awaited it
// is killed.
pid_t s_server = 0;
qint64 s_killAfterMs = 0;
QElapsedTimer s_sinceAwaited;
bool s_asked = false;
bool s_photoShown = false;
QElapsedTimer s_sinceAsked;

// libjpeg's progress in every decode: the furthest step any decode made, and, once armed, the
// first decode held at its second step until the end is asked for.
class DecodeProgress
{
public:
    static void Probe(unsigned long step)
    {
        for (unsigned long seen = s_furthest.load(); step > seen && !s_furthest.compare_exchange_weak(seen, step);) {
        }
        if (step != 2)
            return;
        std::unique_lock<std::mutex> lock(s_mutex);
        if (!s_armed)
            return;
        s_armed = false;
        s_held = true;
        // Bounded, so that a program whose end never comes still ends.
        s_changed.wait_for(lock, std::chrono::milliseconds(kGiveUpMs), [] { return s_asked; });
    }

    static void Arm()
    {
        const std::lock_guard<std::mutex> lock(s_mutex);
        s_armed = true;
    }

    static void EndAsked()
    {
        {
            const std::lock_guard<std::mutex> lock(s_mutex);
            s_asked = true;
        }
        s_changed.notify_all();
    }

    // Whether a decode was held: the end comes in the middle of the read.
    static bool Held()
    {
        const std::lock_guard<std::mutex> lock(s_mutex);
        return s_held;
    }
    static unsigned long Furthest() { return s_furthest.load(); }
    static void Restart() { s_furthest = 0; }

private:
    static inline std::atomic<unsigned long> s_furthest{0};
    static inline std::mutex s_mutex;
    static inline std::condition_variable s_changed;
    static inline bool s_armed = false;
    static inline bool s_held = false;
    static inline bool s_asked = false;
};

// The end leaves a worker still at work only when the read ran on after it was given up: the
// editor then ends at once by _exit() with its own status, and this program's verdict would never
// be given, so it is given here, as the editor logs it.
class StrayWatch : public google::LogSink
{
public:
    StrayWatch() { google::AddLogSink(this); }
    ~StrayWatch() override { google::RemoveLogSink(this); }
    StrayWatch(const StrayWatch&) = delete;
    StrayWatch& operator=(const StrayWatch&) = delete;

    void send(google::LogSeverity, const char*, const char*, int, const struct ::tm*, const char* message,
              size_t length) override
    {
        if (std::string(message, length).find("A worker left at the end is still blocked") == std::string::npos)
            return;
        static const char verdict[] = "The read ran on after the end: its worker was still at work\n";
        (void)!write(STDERR_FILENO, verdict, sizeof verdict - 1);
        _exit(5);
    }
};

Kaleon::WorkspaceWindow* Workspace(Kaleon::MainWindow& window)
{
    return dynamic_cast<Kaleon::WorkspaceWindow*>(window.GetWorkspaceWindow());
}

void End(Kaleon::MainWindow& window)
{
    s_asked = true;
    s_sinceAsked.start();
    DecodeProgress::EndAsked();
    switch (s_ending) {
    case Ending::Exit:
        if (auto* exitAction = window.findChild<QAction*>(QStringLiteral("actionExit")))
            exitAction->trigger();
        else
            std::fprintf(stderr, "No File > Exit\n");
        return;
    case Ending::Signal:
        std::raise(SIGTERM);
        return;
    case Ending::Close:
        window.close();
        return;
    case Ending::ServerKilled:
        ::kill(s_server, SIGKILL);
        return;
    }
}

void Watch()
{
    static int waited = 0;
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [] {
        waited += kPollMs;
        Kaleon::MainWindow* window = ShellTestSupport::FindMainWindow();
        Kaleon::WorkspaceWindow* workspace = window != nullptr ? Workspace(*window) : nullptr;
        if (workspace == nullptr || !window->isVisible())
            return;
        if (workspace->ImageSize().isValid())
            s_photoShown = true;
        if (!s_asked && workspace->IsOpening() && !s_sinceAwaited.isValid())
            s_sinceAwaited.start();
        const bool decoding = s_ending == Ending::ServerKilled || DecodeProgress::Held();
        if (!s_asked && workspace->IsOpening() && decoding && s_sinceAwaited.elapsed() >= s_killAfterMs)
            End(*window);
        if (waited > kGiveUpMs) {
            std::fprintf(stderr, "Given up: the editor %s\n", s_asked ? "did not end" : "never read the photo");
            QApplication::exit(3);
        }
    });
    poll->start(kPollMs);
}

// How long decoding the photo at path took, measured when it was made; -1 when unknown.
qint64 DecodingMs(const QString& path)
{
    QFile file(path + QStringLiteral(".decoding-ms"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : -1;
}

// The steps of libjpeg's progress a whole decode of the JPEG at path makes, counted once and kept
// beside it; 0 when unknown.
unsigned long WholeDecodeSteps(const QString& path)
{
    QFile kept(path + QStringLiteral(".progress-steps"));
    if (kept.open(QIODevice::ReadOnly))
        return kept.readAll().trimmed().toULong();
    QFile photo(path);
    if (!photo.open(QIODevice::ReadOnly))
        return 0;
    DecodeProgress::Restart();
    Kaleon::SetJpegProgressProbeForTesting(&DecodeProgress::Probe);
    const bool decoded = !Kaleon::DecodePicture(photo.readAll()).isNull();
    Kaleon::SetJpegProgressProbeForTesting(nullptr);
    const unsigned long steps = decoded ? DecodeProgress::Furthest() : 0;
    DecodeProgress::Restart();
    if (steps == 0 || !kept.open(QIODevice::WriteOnly) || kept.write(QByteArray::number(qulonglong(steps))) < 0)
        return 0;
    return steps;
}

// A photo of kSide × kSide pixels of fine detail, a JPEG or a PNG (suffix "jpg" or "png"), made
// on the first run in the test's folder, with the time one decoding of it takes beside it.
QString LargePhoto(const QString& suffix = QStringLiteral("jpg"))
{
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("end-while-reading.") + suffix);
    if (QFile::exists(path) && DecodingMs(path) > 0)
        return path;
    QImage photo(kSide, kSide, QImage::Format_RGB888);
    for (int y = 0; y < kSide; ++y) {
        uchar* line = photo.scanLine(y);
        for (int x = 0; x < kSide; ++x) {
            line[3 * x] = uchar(x * 7 + y);
            line[3 * x + 1] = uchar((x ^ y) * 3);
            line[3 * x + 2] = uchar(y * 5 - x);
        }
    }
    // Written under another name first: a run stopped half-way leaves no half photo to use.
    const QString partial = path + QStringLiteral(".part");
    // The PNG at zlib's quickest level (Qt's quality 80): its decoding, not its making, matters.
    const bool png = suffix == QLatin1String("png");
    if (!photo.save(partial, png ? "PNG" : "JPEG", png ? 80 : 95))
        return {};
    photo = QImage();
    QElapsedTimer decoding;
    decoding.start();
    if (QImage(partial, png ? "PNG" : "JPEG").isNull())
        return {};
    QFile measured(path + QStringLiteral(".decoding-ms"));
    if (!measured.open(QIODevice::WriteOnly) || measured.write(QByteArray::number(decoding.elapsed())) < 0)
        return {};
    measured.close();
    QFile::remove(path);
    return QFile::rename(partial, path) ? path : QString();
}

// Runs this program as a child on an X server of its own, which the child kills killAfterMs
// after the photo (suffix) is first awaited; whether it ended as a lost connection ends a program.
bool EndsAsALostConnection(const char* program, const QString& suffix, qint64 killAfterMs, const QString& suppressions)
{
    const ShellTestSupport::OwnXServer server;
    if (server.Display().isEmpty()) {
        std::fprintf(stderr, "The virtual X server did not start\n");
        return false;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), server.Display());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("LSAN_OPTIONS"),
                       QStringLiteral("print_suppressions=0:suppressions=") + suppressions);
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QString::fromLocal8Bit(program), {QStringLiteral("server-killed-child"), suffix,
                                                  QString::number(server.Pid()), QString::number(killAfterMs)});
    const bool finished = child.waitForFinished(kGiveUpMs);
    if (!finished) {
        child.kill();
        child.waitForFinished();
    }
    const bool signalled = child.exitStatus() != QProcess::NormalExit;
    std::fprintf(stderr, "Server killed %lld ms after the %s photo was awaited: %s %d\n",
                 static_cast<long long>(killAfterMs), qPrintable(suffix),
                 !finished ? "still running, killed" : signalled ? "ended by signal" : "ended with status",
                 signalled ? -1 : child.exitCode());
    return finished && !signalled && child.exitCode() == ShellTestSupport::kQtLostConnectionStatus;
}

// The parent of the server-killed runs.
int ServerKilledRuns(const char* program, const QString& suffix)
{
    const QString large = LargePhoto(suffix);
    const QTemporaryDir folder;
    const QString suppressions = folder.isValid() ? ShellTestSupport::LostConnectionSuppressions(folder.filePath(QStringLiteral("lsan.supp"))) : QString();
    if (large.isEmpty() || suppressions.isEmpty())
        return 2;
    // Once at the read's start, once well into it.
    const qint64 later = std::clamp<qint64>(DecodingMs(large) / 3, 100, 1500);
    bool sound = true;
    for (const qint64 killAfterMs : {qint64(0), later})
        sound = EndsAsALostConnection(program, suffix, killAfterMs, suppressions) && sound;
    return sound ? 0 : 1;
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Watch)

int main(int argc, char** argv)
{
    const char* ending = argc > 1 ? argv[1] : "exit";
    QString suffix = QStringLiteral("jpg");
    const bool photoFormat = argc > 2 && (std::strcmp(argv[2], "jpg") == 0 || std::strcmp(argv[2], "png") == 0);
    if (std::strcmp(ending, "exit") == 0)
        s_ending = Ending::Exit;
    else if (std::strcmp(ending, "signal") == 0)
        s_ending = Ending::Signal;
    else if (std::strcmp(ending, "close") == 0)
        s_ending = Ending::Close;
    else if (std::strcmp(ending, "server-killed") == 0 && argc == 3 && photoFormat)
        return ServerKilledRuns(argv[0], QString::fromLatin1(argv[2]));
    // A server of 0 or less would make kill() end a whole group of processes.
    else if (std::strcmp(ending, "server-killed-child") == 0 && argc == 5 && photoFormat &&
             std::atoll(argv[3]) > 0) {
        s_ending = Ending::ServerKilled;
        suffix = QString::fromLatin1(argv[2]);
        s_server = static_cast<pid_t>(std::atoll(argv[3]));
        s_killAfterMs = std::atoll(argv[4]);
    } else {
        std::fprintf(stderr, "usage: %s exit|signal|close|server-killed jpg|png\n", argv[0]);
        return 2;
    }
    const QString large = LargePhoto(suffix);
    if (large.isEmpty())
        return 2;
    const std::string photo = large.toStdString();
    unsigned long wholeSteps = 0;
    if (s_ending != Ending::ServerKilled) {
        wholeSteps = WholeDecodeSteps(large);
        if (wholeSteps < 3) {
            std::fprintf(stderr, "A whole decode of the photo made %lu steps\n", wholeSteps);
            return 2;
        }
        DecodeProgress::Arm();
        Kaleon::SetJpegProgressProbeForTesting(&DecodeProgress::Probe);
    }
    // A profile of its own and an offline network.
    const ShellTestSupport::TemporaryProfile profile;
    profile.Enter();
    QFile offlineFile(profile.Path("offline"));
    if (!offlineFile.open(QIODevice::WriteOnly) || offlineFile.write("offline\n") < 0)
        return 2;
    offlineFile.close();
    std::string offline = "--offline-emulation-file=" + profile.Path("offline").toStdString();
    std::vector<char*> arguments{argv[0], offline.data(), const_cast<char*>(photo.c_str()), nullptr};
    const StrayWatch strays;
    const int result = Kaleon::Main(static_cast<int>(arguments.size()) - 1, arguments.data());
    if (s_ending == Ending::ServerKilled) {
        std::fprintf(stderr, s_asked ? "The editor outlived its X server\n" : "The photo was never being read\n");
        return 6;
    }
    // Workers given up may still be on their way out: only what the decode did before the end counts.
    const unsigned long furthest = DecodeProgress::Furthest();
    const qint64 endedAfter = s_sinceAsked.isValid() ? s_sinceAsked.elapsed() : -1;
    std::fprintf(stderr,
                 "Asked to end (%s) while the photo was read; ended after %lld ms with status %d, the decode at step "
                 "%lu of %lu\n",
                 ending, static_cast<long long>(endedAfter), result, furthest, wholeSteps);
    if (result != 0)
        return result;
    if (!s_asked || s_photoShown) {
        std::fprintf(stderr, s_asked ? "The photo showed\n" : "The photo was never being read\n");
        return 4;
    }
    if (furthest >= wholeSteps) {
        std::fprintf(stderr, "The end waited for the whole decode\n");
        return 5;
    }
    return 0;
}
