// A request to end (SIGTERM, as at logout) while a save runs takes File > Exit's path but for the
// wait: the editor ends at once, and the workspace's end gives the save its bound only. The
// editor's own program runs in-process on a fixture photo; once it shows, a save is begun and held
// on its worker as it is about to write, another is queued behind it, and the process sends itself
// SIGTERM. The held save is let go once the event loop has ended, or after a bound should it never
// end. Exits 0 only when the event loop ended while the save was held and the queued save was
// named in the log as never begun, its file not written.

#include "../EditorRun.h"
#include "../ShellTestSupport.h"
#include "MainWindow.h"
#include "PictureWriter_p.h"

#include "Kaleon/WorkspaceWindow.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <string>

namespace {

const QColor kFixtureColour(191, 64, 42);
constexpr int kPollMs = 50;
constexpr int kGiveUpMs = 60000;
// Should the event loop wait for the save, it ends once the save is let go past this bound.
constexpr auto kHoldBound = std::chrono::seconds(20);

// The first save that comes to its write, held there.
struct Hold
{
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
    bool letGo = false;
    bool timedOut = false;
};

// Never destroyed: the save's worker may look at it while the program ends.
Hold& TheHold()
{
    static auto* const hold = new Hold;
    return *hold;
}

QString s_held;
QString s_queued;
bool s_signalled = false;
// The event loop ended while the save was still held.
bool s_endedWhileHeld = false;

void HoldAtWrite(Kaleon::SaveStep step)
{
    Hold& hold = TheHold();
    std::unique_lock<std::mutex> lock(hold.mutex);
    if (step != Kaleon::SaveStep::Write || hold.held)
        return;
    hold.held = true;
    hold.timedOut = !hold.changed.wait_for(lock, kHoldBound, [&hold] { return hold.letGo; });
}

void Advance()
{
    Kaleon::MainWindow* window = ShellTestSupport::ShowingColour(kFixtureColour);
    auto* workspace = window != nullptr ? dynamic_cast<Kaleon::WorkspaceWindow*>(window->GetWorkspaceWindow()) : nullptr;
    if (workspace == nullptr || s_signalled)
        return;
    if (!workspace->IsSavingOrPrinting()) {
        Kaleon::WatchSaveSteps(HoldAtWrite);
        workspace->BeginSave(s_held);
        workspace->BeginSave(s_queued);
        return;
    }
    const std::lock_guard<std::mutex> lock(TheHold().mutex);
    if (TheHold().held) {
        s_signalled = true;
        std::raise(SIGTERM);
    }
}

void Watch()
{
    static int waited = 0;
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [] {
        waited += kPollMs;
        Advance();
        if (waited > kGiveUpMs) {
            std::fprintf(stderr, "Given up: %s\n", s_signalled ? "the editor did not end" : "no save was held");
            QApplication::exit(3);
        }
    });
    poll->start(kPollMs);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
        Hold& hold = TheHold();
        {
            const std::lock_guard<std::mutex> lock(hold.mutex);
            s_endedWhileHeld = hold.held && !hold.timedOut;
            hold.letGo = true;
        }
        hold.changed.notify_all();
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Watch)

int main(int, char** argv)
{
    // A profile of its own, an offline network and a fixture photo of a known colour.
    const ShellTestSupport::TemporaryProfile profile;
    profile.Enter();
    s_held = profile.Path("held.png");
    s_queued = profile.Path("queued.png");
    const ShellTestSupport::LogCapture log;
    const int result = ShellTestSupport::RunEditorOffline(profile, ShellTestSupport::FlatPhoto(kFixtureColour), argv[0]);
    Kaleon::WatchSaveSteps({});
    if (result != 0)
        return result;
    if (!s_endedWhileHeld) {
        std::fprintf(stderr, "The end signal waited for the save under way as File > Exit does\n");
        return 4;
    }
    const std::string neverBegun =
        "\"" + QFile::encodeName(s_queued).toStdString() + "\" not saved: the end came before its save began";
    const std::vector<std::string> lines = log.Lines();
    if (std::none_of(lines.begin(), lines.end(),
                     [&neverBegun](const std::string& line) { return line.rfind(neverBegun, 0) == 0; }) ||
        QFile::exists(s_queued)) {
        std::fprintf(stderr, "The save queued behind the one under way was %s\n",
                     QFile::exists(s_queued) ? "written" : "dropped without a word");
        return 5;
    }
    return 0;
}
