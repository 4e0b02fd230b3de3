// The main window on a real X display: the picture the workspace opens must reach the screen.

#include "MainWindow.h"
#include "MainWindowTestSupport.h"

#include "Kaleon/WorkspaceWindow.h"

#include "TestSupport/StandInDriver.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>

namespace {

TEST(MainWindowOnAnXDisplay, ShowsTheOpenedPictureInTheMiddleOfTheWorkspace)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    TestSupport::WindowEnvironment environment;
    QTemporaryDir folder;
    const QColor colour(200, 40, 120);
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(colour);
    const QString path = folder.filePath(QStringLiteral("fixture.png"));
    ASSERT_TRUE(picture.save(path));

    Kaleon::MainWindow window(nullptr);
    auto& workspace = static_cast<Kaleon::WorkspaceWindow&>(*window.GetWorkspaceWindow());
    ASSERT_EQ(workspace.OpenFile(path), QString());
    window.show();
    window.raise();
    window.activateWindow();
    ASSERT_TRUE(TestSupport::WaitUntil([&window] { return window.windowHandle()->isExposed(); }));
    EXPECT_EQ(environment.lifetime->starts, 1);
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Tarsel Kaleon \u2013 fixture.png"));
    EXPECT_EQ(workspace.findChild<QLabel*>(QStringLiteral("imageSizeLabel"))->text(), "640 × 480 pixels");

    // What the X server shows, not what the widgets would paint.
    QWidget* view = workspace.findChild<QWidget*>(QStringLiteral("imageView"));
    ASSERT_NE(view, nullptr);
    const QPoint centre = view->mapToGlobal(view->rect().center());
    QColor seen;
    const bool shown = TestSupport::WaitUntil([&] {
        const QImage grabbed =
            QGuiApplication::primaryScreen()->grabWindow(0, centre.x() - 2, centre.y() - 2, 5, 5).toImage();
        seen = grabbed.pixelColor(2, 2);
        return seen == colour;
    });
    EXPECT_TRUE(shown) << "centre shows " << seen.name().toStdString();
    // Outside the picture the workspace shows its background.
    const QPoint corner = view->mapToGlobal(QPoint(2, 2));
    EXPECT_NE(QGuiApplication::primaryScreen()->grabWindow(0, corner.x(), corner.y(), 1, 1).toImage().pixelColor(0, 0),
              colour);
}

// A driver that Qt's window loads and unloads, keeping data of its own, is not the program's leak.
TEST(MainWindowOnAnXDisplay, ADriverUnloadedUnderTheWindowLeavesNothingToReport)
{
    const TestSupport::StandInDriverRun run = TestSupport::RunWithStandInDriver(
        {QStringLiteral("--gtest_filter=MainWindowOnAnXDisplay.ShowsTheOpenedPictureInTheMiddleOfTheWorkspace")});
    ASSERT_TRUE(run.finished) << run.output.constData();
    EXPECT_EQ(run.exitCode, 0) << run.output.constData();
    EXPECT_FALSE(run.output.contains("LeakSanitizer")) << run.output.constData();
    if (!run.reached)
        GTEST_SKIP() << "the window loaded no driver through Mesa's loader: the stand-in was never reached";
}

} // namespace
