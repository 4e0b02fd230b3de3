// The editor ends promptly while the photo named at its start is still being read: File > Exit,
// an end signal (SIGTERM) or a click on the window's close button, given as the first argument
// ("exit", the default, "signal", "close"), comes once the main window shows and waits for the photo. The read
// is given up, not awaited: the editor must end with status 0 in less than half the time a read
// of the whole photo takes here (and within 10 s), and the photo must never show. The editor's
// own program runs in-process on a photo of 15000 × 15000 pixels, made once and kept in the
// test's folder for the other runs, with the time that one decoding of it took.

#include "../EditorRun.h"
#include "MainWindow.h"

#include "Kaleon/WorkspaceWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Far more than giving up a read and ending take, even under the sanitizers on two busy cores;
// the bound is less where half a decoding of the photo takes less.
constexpr qint64 kEndBoundMs = 10000;
constexpr qint64 kLeastEndBoundMs = 3000;
constexpr int kPollMs = 20;
constexpr int kGiveUpMs = 120000;
constexpr int kSide = 15000;

enum class Ending { Exit, Signal, Close };

Ending s_ending = Ending::Exit;
bool s_asked = false;
bool s_photoShown = false;
QElapsedTimer s_sinceAsked;

Kaleon::WorkspaceWindow* Workspace(Kaleon::MainWindow& window)
{
    return dynamic_cast<Kaleon::WorkspaceWindow*>(window.GetWorkspaceWindow());
}

void End(Kaleon::MainWindow& window)
{
    s_asked = true;
    s_sinceAsked.start();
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
        if (!s_asked && workspace->IsOpening())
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

// A photo of kSide × kSide pixels of fine detail, made on the first run in the test's folder,
// with the time one decoding of it takes beside it.
QString LargePhoto()
{
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("end-while-reading.jpg"));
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
    if (!photo.save(partial, "JPEG", 95))
        return {};
    photo = QImage();
    QElapsedTimer decoding;
    decoding.start();
    if (QImage(partial).isNull())
        return {};
    QFile measured(path + QStringLiteral(".decoding-ms"));
    if (!measured.open(QIODevice::WriteOnly) || measured.write(QByteArray::number(decoding.elapsed())) < 0)
        return {};
    measured.close();
    QFile::remove(path);
    return QFile::rename(partial, path) ? path : QString();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Watch)

int main(int argc, char** argv)
{
    const char* ending = argc > 1 ? argv[1] : "exit";
    if (std::strcmp(ending, "exit") == 0)
        s_ending = Ending::Exit;
    else if (std::strcmp(ending, "signal") == 0)
        s_ending = Ending::Signal;
    else if (std::strcmp(ending, "close") == 0)
        s_ending = Ending::Close;
    else {
        std::fprintf(stderr, "usage: %s exit|signal|close\n", argv[0]);
        return 2;
    }
    const QString large = LargePhoto();
    if (large.isEmpty())
        return 2;
    const std::string photo = large.toStdString();
    const qint64 bound = std::min(kEndBoundMs, std::max(kLeastEndBoundMs, DecodingMs(large) / 2));
    // A profile of its own and an offline network.
    const ShellTestSupport::TemporaryProfile profile;
    profile.Enter();
    QFile offlineFile(profile.Path("offline"));
    if (!offlineFile.open(QIODevice::WriteOnly) || offlineFile.write("offline\n") < 0)
        return 2;
    offlineFile.close();
    std::string offline = "--offline-emulation-file=" + profile.Path("offline").toStdString();
    std::vector<char*> arguments{argv[0], offline.data(), const_cast<char*>(photo.c_str()), nullptr};
    const int result = Kaleon::Main(static_cast<int>(arguments.size()) - 1, arguments.data());
    const qint64 endedAfter = s_sinceAsked.isValid() ? s_sinceAsked.elapsed() : -1;
    std::fprintf(stderr,
                 "Asked to end (%s) while the photo was read; ended after %lld ms (bound %lld ms) with status %d\n",
                 ending, static_cast<long long>(endedAfter), static_cast<long long>(bound), result);
    if (result != 0)
        return result;
    if (!s_asked || s_photoShown) {
        std::fprintf(stderr, s_asked ? "The photo showed\n" : "The photo was never being read\n");
        return 4;
    }
    return endedAfter <= bound ? 0 : 5;
}
