// The splash on a real X display: its own thread puts the frames into the window.

#include "AnimatedSplash.h"
#include "SplashTestSupport.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QWindow>

#include <chrono>
#include <thread>

namespace {

TEST(AnimatedSplashOnX, AnimatesWhileTheGuiThreadIsBlocked)
{
    // The editor makes every window a plain raster surface; other programs leave their windows
    // able to take OpenGL where the display can, which gives them another visual.
    const struct
    {
        const char* name;
        bool rasterWidgets;
    } cases[] = {
        {"window_as_qt_makes_it", false},
        {"raster_window_as_the_editor_makes_it", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, c.rasterWidgets);
        App::AnimatedSplash splash(0, 0, 0, 0);
        QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, false);
        const App::SplashWindow* window = SplashTest::FindWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->windowHandle(), nullptr);
        if (c.rasterWidgets) {
            EXPECT_EQ(window->windowHandle()->surfaceType(), QSurface::RasterSurface);
        }
        QCoreApplication::processEvents();
        EXPECT_NE(QGuiApplication::applicationState(), Qt::ApplicationActive)
            << "an active application hides the splash at once";

        QProcess probe;
        probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        probe.start(QStringLiteral(KALEON_SCREEN_PROBE), QStringList());
        // Waiting on the probe runs no event of this thread: the GUI thread stays blocked for at
        // least a second and until both grabs are taken, however slowly the probe starts.
        ASSERT_TRUE(probe.waitForStarted(30000));
        std::this_thread::sleep_for(std::chrono::seconds(1));
        ASSERT_TRUE(probe.waitForFinished(120000));
        EXPECT_EQ(probe.exitCode(), 0) << "the two grabs of a second process were the same";
    }
}

TEST(AnimatedSplashOnX, HideAndDestroyEndTheDrawingCleanly)
{
    App::AnimatedSplash splash(0, 0, 0, 0);
    splash.Hide();
    splash.Show();
    splash.Hide();
    EXPECT_TRUE(SplashTest::WaitUntil([] { return !SplashTest::FindWindow()->isVisible(); }));
}

} // namespace

int main(int argc, char** argv) { return SplashTest::RunAll(argc, argv, "xcb"); }
