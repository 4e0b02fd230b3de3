// The splash on a real X display: its own thread puts the frames into the window.

#include "AnimatedSplash.h"
#include "SplashTestSupport.h"
#include "XcbBlitter_p.h"

#include "TestSupport/StandInDriver.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QWindow>

#include <xcb/xcb.h>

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

// A driver that Qt's window loads and unloads, keeping data of its own, is not the program's leak.
TEST(AnimatedSplashOnX, ADriverUnloadedUnderTheWindowLeavesNothingToReport)
{
    const TestSupport::StandInDriverRun run =
        TestSupport::RunWithStandInDriver({QStringLiteral("--gtest_filter=AnimatedSplashOnX.HideAndDestroyEndTheDrawingCleanly")});
    ASSERT_TRUE(run.finished) << run.output.constData();
    EXPECT_EQ(run.exitCode, 0) << run.output.constData();
    EXPECT_FALSE(run.output.contains("LeakSanitizer")) << run.output.constData();
    if (!run.reached)
        GTEST_SKIP() << "the window loaded no driver through Mesa's loader: the stand-in was never reached";
}

TEST(XcbBlitterOnX, AServerGoneMakesPutReportTheLossWithoutAFault)
{
    // A server of the test's own, killed under the blitter.
    QProcess server;
    server.start(QStringLiteral(KALEON_XVFB), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                               QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QByteArray number;
    while (!number.endsWith('\n') && server.waitForReadyRead(30000))
        number += server.readAllStandardOutput();
    ASSERT_FALSE(number.isEmpty()) << "the virtual X server did not start";
    const QByteArray display = ':' + number.trimmed();

    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    ASSERT_EQ(xcb_connection_has_error(connection), 0);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 64, 48, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_map_window(connection, window);
    xcb_flush(connection);
    // The blitter connects where DISPLAY points, as the splash's does.
    const QByteArray shared = qgetenv("DISPLAY");
    qputenv("DISPLAY", display);
    App::XcbBlitter blitter(window);
    qputenv("DISPLAY", shared);
    ASSERT_TRUE(blitter.IsValid());
    QImage frame(64, 48, QImage::Format_RGB32);
    frame.fill(Qt::darkCyan);
    EXPECT_TRUE(blitter.Put(frame));

    server.kill();
    server.waitForFinished();
    EXPECT_FALSE(blitter.Put(frame));
    EXPECT_FALSE(blitter.Put(frame)) << "and stays lost";
    xcb_disconnect(connection);
}

} // namespace

int main(int argc, char** argv) { return SplashTest::RunAll(argc, argv, "xcb"); }
