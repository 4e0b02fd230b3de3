// The main window on a real X display of a given size and scale (the test's screen and
// QT_SCALE_FACTOR): it fits the screen's available area at its smallest and maximised, with its
// status line on the screen. A window manager ("openbox") is started when one is installed; the
// checks that need one to decorate and maximise the window are skipped without it.

#include "MainWindow.h"
#include "MainWindowTestSupport.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLayout>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QWindow>

namespace {

// A window manager for the test's display, stopped with the test.
class WindowManager
{
public:
    WindowManager()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (program.isEmpty())
            return;
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(program, {QStringLiteral("--sm-disable")});
        m_process.waitForStarted(5000);
    }
    ~WindowManager()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    bool Running() const { return m_process.state() == QProcess::Running; }

private:
    QProcess m_process;
};

QString Describe(const QRect& rect)
{
    return QStringLiteral("%1x%2 at %3,%4").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y());
}

TEST(MainWindowOnTheScreen, FitsTheAvailableAreaAtItsSmallestAndMaximised)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    const WindowManager manager;
    TestSupport::WindowEnvironment environment;
    Kaleon::MainWindow window(nullptr);
    window.show();
    ASSERT_TRUE(TestSupport::WaitUntil([&window] { return window.windowHandle()->isExposed(); }));
    const bool managed =
        manager.Running() && TestSupport::WaitUntil([&window] { return window.frameGeometry() != window.geometry(); });

    const QRect available = window.screen()->availableGeometry();
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    SCOPED_TRACE(QStringLiteral("available %1, scale %2, frame %3x%4%5")
                     .arg(Describe(available), qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")))
                     .arg(frame.width())
                     .arg(frame.height())
                     .arg(managed ? QString() : QStringLiteral(", no window manager"))
                     .toStdString());

    // The smallest the window can be made, frame included, lies inside the available area.
    const QSize minimum = window.minimumSize().expandedTo(window.layout()->totalMinimumSize()) + frame;
    EXPECT_LE(minimum.width(), available.width());
    EXPECT_LE(minimum.height(), available.height());
    // Where the screen has room, the window starts with its usual picture area.
    const QSize usual = QSize(1280, 686) + (window.size() - window.centralWidget()->size()) + frame;
    if (usual.width() <= available.width() && usual.height() <= available.height()) {
        EXPECT_EQ(window.centralWidget()->minimumSize(), QSize(1280, 686));
    }
    EXPECT_TRUE(available.contains(window.frameGeometry())) << Describe(window.frameGeometry()).toStdString();

    if (!managed) {
        std::fprintf(stderr, "No window manager: the maximised window is not checked\n");
        return;
    }
    window.showMaximized();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return window.isMaximized() && window.frameGeometry() == available; }))
        << "maximised: " << Describe(window.frameGeometry()).toStdString();
    const auto* status = window.findChild<QLabel*>(QStringLiteral("imageSizeLabel"));
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->isVisible());
    // Qt rounds the window manager's device pixels to whole logical ones: half a pixel more.
    QRect line;
    EXPECT_TRUE(TestSupport::WaitUntil([&] {
        line = QRect(status->mapToGlobal(QPoint()), status->size());
        return available.adjusted(0, 0, 1, 1).contains(line) && line.bottom() >= available.bottom() - line.height();
    })) << "status line " << Describe(line).toStdString();
}

} // namespace
