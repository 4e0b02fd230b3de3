// The editor's own program run in-process on a fixture photo: once the photo is on screen, the
// main window is grabbed, the photo's colour must be at the workspace's centre, and the window is
// closed as a person closes it. Exits 0 only when all of that happened, the window was a plain
// raster surface and the editor ended cleanly. The grab is saved as shot.png in the working folder.

#include "../EditorRun.h"
#include "MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const QColor kFixtureColour(42, 127, 191);
constexpr int kPollMs = 50;
constexpr int kGiveUpMs = 60000;

bool s_checked = false;
bool s_raster = false;

// The photo is shown once the view's centre has its colour.
bool CheckAndClose()
{
    QImage shot;
    Kaleon::MainWindow* window = ShellTestSupport::ShowingColour(kFixtureColour, &shot);
    if (window == nullptr)
        return false;
    shot.save(QStringLiteral("shot.png"));
    s_raster = window->windowHandle()->surfaceType() == QSurface::RasterSurface;
    s_checked = true;
    ShellTestSupport::CloseMainWindow(*window);
    return true;
}

void Watch()
{
    static int waited = 0;
    QTimer* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll] {
        waited += kPollMs;
        if (CheckAndClose() || waited > kGiveUpMs) {
            poll->stop();
            if (!s_checked) {
                std::fprintf(stderr, "The photo's colour never reached the workspace's centre\n");
                QApplication::exit(3);
            }
        }
    });
    poll->start(kPollMs);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Watch)

int main(int, char** argv)
{
    // A profile of its own, an offline network and a fixture photo of a known colour.
    const ShellTestSupport::TemporaryProfile profile;
    profile.Enter();
    TestSupport::Awaiting("the main window to show the photo", ShellTestSupport::kShowBoundS);
    const int result = ShellTestSupport::Ended(
        ShellTestSupport::RunEditorOffline(profile, ShellTestSupport::FlatPhoto(kFixtureColour), argv[0]));
    if (result != 0)
        return result;
    if (!s_checked)
        return 4;
    if (!s_raster) {
        // A window able to take OpenGL loads the driver when it is made, long before the probe
        // that follows the main window's show needs it.
        std::fprintf(stderr, "The main window can take OpenGL\n");
        return 5;
    }
    return 0;
}
