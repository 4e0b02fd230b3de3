// The main window on a real X display of a given size and scale (the test's screen and
// QT_SCALE_FACTOR): Qt has the frame the window manager gave the window, also when the window
// manager came after the window showed; it fits the screen's available area at its smallest and
// maximised, with its status line on the screen; a geometry saved on a larger screen comes back
// inside the available area; un-maximising after a maximised quit returns the last normal
// geometry; a saved geometry that is no window's leaves the window on the screen. A window
// manager ("openbox") is started when one is installed; the tests that need one to frame and
// maximise the window are skipped, with the reason, without it or when it did not frame the
// window in time.

#include "MainWindow.h"
#include "MainWindowTestSupport.h"
#include "XScreen.h"

#include <gtest/gtest.h>

#include "PhotoCore/SettingsKeys.h"
#include "PhotoUtil/SettingsName.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>
#include <QtMath>

#include <climits>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

using TestSupport::RunWindowManager;
using TestSupport::WindowManager;
using TestSupport::XServer;

QString Describe(const QRect& rect)
{
    return QStringLiteral("%1x%2 at %3,%4").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y());
}

// The window's geometry as Qt's saveGeometry writes it: its frame, its normal geometry, the
// states and the width of the screen it was on. The rectangles are written as given, corners
// and all.
QByteArray SavedGeometry(const QRect& frame, const QRect& normal, bool maximised, int screenWidth)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_0);
    stream << quint32(0x1D9D0CB) << quint16(3) << quint16(0) << frame << normal << qint32(0) << quint8(maximised)
           << quint8(0) << qint32(screenWidth) << normal;
    return bytes;
}

// Keeps bytes as the window's saved geometry, and whether it was maximised, for the next window.
void Save(App::SettingsManager& settings, const QByteArray& bytes, bool maximised)
{
    const auto key = [](const char* part) { return PhotoUtil::Settings::Name("MainWindow", part, std::string()); };
    settings.SetString(key(PhotoCore::Settings::GEOMETRY), bytes.toBase64().toStdString());
    settings.SetBool(key(PhotoCore::Settings::MAXIMIZED), maximised);
}

// Whether the window's frame fills the available area to the device pixel.
bool Filled(const XServer& server, const QWidget& window)
{
    return server.Frame(window.winId()) == server.WorkArea();
}

// Whether Qt has the window where the X server has it, frame and client area, to the device pixel
// (within Qt's rounding to whole logical pixels above scale 1): the window manager's last move has
// reached the window. A click on the window manager's buttons before then meets a window half-way
// between two states, as no person's click does.
bool Caught(const XServer& server, const QWidget& window)
{
    const qreal ratio = window.devicePixelRatioF();
    const int slack = ratio > 1 ? qCeil(ratio) : 0;
    const auto device = [ratio](const QPoint& logical) {
        return QPoint(qRound(logical.x() * ratio), qRound(logical.y() * ratio));
    };
    const auto near = [slack](const QPoint& a, const QPoint& b) {
        return qAbs(a.x() - b.x()) <= slack && qAbs(a.y() - b.y()) <= slack;
    };
    const QRect frame = window.frameGeometry();
    const QRect actual = server.Frame(window.winId());
    return near(device(frame.topLeft()), actual.topLeft())
        && near(device(frame.bottomRight() + QPoint(1, 1)), actual.bottomRight() + QPoint(1, 1))
        && near(device(window.geometry().topLeft()), server.Origin(window.winId()));
}

// Whether the window is maximised, fills the available area, and Qt has it so.
bool ShownMaximised(const XServer& server, const QWidget& window)
{
    return window.isMaximized() && Filled(server, window) && Caught(server, window);
}

// The window's frame as the X server and as Qt have it.
std::string Frames(const XServer& server, const QWidget& window)
{
    return "device pixels " + Describe(server.Frame(window.winId())).toStdString() + ", Qt's "
        + Describe(window.frameGeometry()).toStdString();
}

// Whether the window's whole frame lies inside the available area, to the device pixel, waiting
// a moment for it.
testing::AssertionResult OnTheScreen(const XServer& server, const QWidget& window)
{
    if (TestSupport::WaitUntil([&] { return server.WorkArea().contains(server.Frame(window.winId())); }))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "device pixels: " << Describe(server.Frame(window.winId())).toStdString()
                                       << " in " << Describe(server.WorkArea()).toStdString();
}

// Lets a shown, moved or resized window settle, as a person pauses before the next click: the
// window fits its frame, and a geometry counts as the normal one, once it has lasted a moment.
void Settle()
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// How long a shown window may wait for the window manager's frame before its test is skipped:
// short enough that every such wait of a run, with the tests' own time, stays well inside the
// bound of the run's entry.
constexpr int FRAME_BOUND_S = 5;

std::string NotFramedInTime()
{
    return "the window manager did not frame the window within " + std::to_string(FRAME_BOUND_S) + " s";
}

// Waits until the window manager has framed the shown window, as the X server has it, and the
// window has had its moment to fit the frame; otherwise says why not: there is no window
// manager, or it did not frame the window in time on a loaded machine. Whether Qt then knows
// the frame is the window's to see to, and each test's to check.
std::string NotFramed(const XServer& server, const WindowManager& manager, const QWidget& window)
{
    if (!manager.Missing().empty())
        return manager.Missing();
    if (!TestSupport::WaitUntil([&] { return server.Framed(window.winId()); }, FRAME_BOUND_S * 1000))
        return NotFramedInTime();
    Settle();
    return {};
}

// Whether Qt has caught up with the window manager's frame, waiting a moment for it.
testing::AssertionResult FrameKnown(const XServer& server, const QWidget& window)
{
    if (TestSupport::WaitUntil([&] { return Caught(server, window); }))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << Frames(server, window);
}

// How long after the window showed a session's late window manager comes: past the window's own
// wait for a frame as it shows (20 rests of 150 ms), so that it has given up waiting.
constexpr int LATE_MANAGER_MS = 3000;

// A window manager that comes after the window showed (one started late, or restarted) frames
// it where it is, with no move or resize of the window: Qt, which read the window's frame as it
// last moved, still has none, and the window would take its client area for the whole of it.
// Framed at the screen's corner, the title bar would lie above the screen, out of reach. First of
// the run, as it starts the run's window manager.
TEST(MainWindowOnTheScreen, LearnsTheFrameOfAWindowManagerThatCameAfterItShowed)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    const XServer server;
    if (server.HasWindowManager())
        GTEST_SKIP() << "a window manager was there before the window: the late frame is not checked";
    TestSupport::WindowEnvironment environment;
    Kaleon::MainWindow window(nullptr);
    QElapsedTimer shown;
    shown.start();
    window.show();
    ASSERT_TRUE(TestSupport::WaitUntil([&window] { return window.windowHandle()->isExposed(); }));
    // Time passes on purpose: the session starts its window manager late, once the window has
    // given up waiting for a frame (however long that took on this machine).
    const auto* fitLater = window.findChild<QTimer*>(QStringLiteral("fitLater"));
    ASSERT_NE(fitLater, nullptr);
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return shown.elapsed() >= LATE_MANAGER_MS && !fitLater->isActive(); }))
        << "the window still waits for a frame";
    const WindowManager& manager = RunWindowManager::Get();
    if (const std::string why = NotFramed(server, manager, window); !why.empty())
        GTEST_SKIP() << why << ": the late frame is not checked";
    ASSERT_TRUE(FrameKnown(server, window));
    EXPECT_TRUE(TestSupport::WaitUntil([&] {
        const QSize area = server.WorkArea().size();
        return server.Frame(window.winId()).size().boundedTo(area) == server.Frame(window.winId()).size();
    })) << Frames(server, window) << " in " << Describe(server.WorkArea()).toStdString();
    // Its place too, title bar and left border: the person cannot reach a title bar above the
    // screen to move it.
    EXPECT_TRUE(OnTheScreen(server, window));
    EXPECT_TRUE(FrameKnown(server, window));
}

TEST(MainWindowOnTheScreen, FitsTheAvailableAreaAtItsSmallestAndMaximised)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    const WindowManager& manager = RunWindowManager::Get();
    const XServer server;
    TestSupport::WindowEnvironment environment;
    Kaleon::MainWindow window(nullptr);
    window.show();
    ASSERT_TRUE(TestSupport::WaitUntil([&window] { return window.windowHandle()->isExposed(); }));
    const std::string notFramed = NotFramed(server, manager, window);
    // Without a frame, the frame's size and the window's place are not yet the window manager's.
    if (!notFramed.empty())
        GTEST_SKIP() << notFramed << ": the window is not checked";
    ASSERT_TRUE(FrameKnown(server, window));

    const QRect available = window.screen()->availableGeometry();
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    SCOPED_TRACE(QStringLiteral("available %1, scale %2, frame %3x%4")
                     .arg(Describe(available), qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")))
                     .arg(frame.width())
                     .arg(frame.height())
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
    // Nor by a device pixel that rounding to whole logical pixels hides.
    EXPECT_TRUE(OnTheScreen(server, window));

    window.showMaximized();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return ShownMaximised(server, window); }))
        << "maximised: " << Frames(server, window);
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

// Where a geometry saved on a 1600 x 1000 screen at scale 1 puts the window's client area there;
// the window manager's frame around it was one pixel wide with a title bar of 22.
struct SavedCase
{
    const char* name;
    QRect client;
};
const QMargins SAVED_FRAME(1, 22, 1, 1);
const SavedCase SAVED_ON_1600x1000[] = {
    // Larger than a laptop's screen: its right buttons and status bar would lie off the screen.
    {"largerThanTheScreen", QRect(60, 50, 1480, 900)},
    // The usual size, but towards the bottom right: Qt moves only a window that is wholly off
    // the screen.
    {"pastTheBottomRightCorner", QRect(300, 260, 1282, 708)},
    // The title bar above the screen's top edge.
    {"titleBarAboveTheScreen", QRect(40, 8, 1282, 708)},
};

TEST(MainWindowOnTheScreen, ComesBackFromALargerScreenWithItsWholeFrameInTheAvailableArea)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    const WindowManager& manager = RunWindowManager::Get();
    const XServer server;
    for (const SavedCase& saved : SAVED_ON_1600x1000) {
        SCOPED_TRACE(saved.name);
        TestSupport::WindowEnvironment environment;
        Save(*environment.settings, SavedGeometry(saved.client.marginsAdded(SAVED_FRAME), saved.client, false, 1600),
             false);
        Kaleon::MainWindow window(nullptr);
        window.show();
        ASSERT_TRUE(TestSupport::WaitUntil([&window] { return window.windowHandle()->isExposed(); }));
        if (const std::string why = NotFramed(server, manager, window); !why.empty())
            GTEST_SKIP() << why << ": the restored frame is not checked";
        ASSERT_TRUE(FrameKnown(server, window));
        const QRect available = window.screen()->availableGeometry();
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return available.contains(window.frameGeometry()); }))
            << Describe(window.frameGeometry()).toStdString() << " in " << Describe(available).toStdString();
        EXPECT_TRUE(OnTheScreen(server, window));
    }
}

// Ways the window is maximised before the program quits; the window manager may report the
// maximised state before or after it resizes the window.
struct MaximiseCase
{
    const char* name;
    std::function<void(const XServer&, QWidget&)> maximise;
};

void PrintTo(const MaximiseCase& way, std::ostream* out)
{
    *out << way.name;
}

class MainWindowOnTheScreenMaximised : public testing::TestWithParam<MaximiseCase>
{
};

TEST_P(MainWindowOnTheScreenMaximised, UnmaximisingAfterTheQuitReturnsTheLastNormalGeometry)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    const WindowManager& manager = RunWindowManager::Get();
    const XServer server;
    TestSupport::WindowEnvironment environment;
    QRect normal;
    {
        Kaleon::MainWindow window(nullptr);
        window.show();
        ASSERT_TRUE(TestSupport::WaitUntil([&window] { return window.windowHandle()->isExposed(); }));
        if (const std::string why = NotFramed(server, manager, window); !why.empty())
            GTEST_SKIP() << why << ": maximising is not checked";
        ASSERT_TRUE(FrameKnown(server, window));
        const QRect available = window.screen()->availableGeometry();
        // A place of its own, away from the screen's corner as far as the screen has room, the
        // way the person left it (a device pixel spare for rounding).
        const QSize spare = available.size() - window.frameGeometry().size() - QSize(1, 1);
        const QPoint place = available.topLeft() + QPoint(qBound(0, spare.width(), 12), qBound(0, spare.height(), 8));
        window.move(place);
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return window.frameGeometry().topLeft() == place; }))
            << Describe(window.frameGeometry()).toStdString();
        Settle();
        normal = window.geometry();
        GetParam().maximise(server, window);
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return ShownMaximised(server, window); }))
            << "maximised: " << Frames(server, window);
        window.close();
    }
    Kaleon::MainWindow window(nullptr);
    window.show();
    ASSERT_TRUE(TestSupport::WaitUntil([&window] { return window.windowHandle()->isExposed(); }));
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return ShownMaximised(server, window); }))
        << "shown: " << Frames(server, window);
    server.Maximise(window.winId(), false);
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return !window.isMaximized() && window.geometry() == normal; }))
        << "normal " << Describe(normal).toStdString() << ", un-maximised "
        << Describe(window.geometry()).toStdString();
    // Not a screen-sized client in a frame that runs past the screen's edges.
    EXPECT_TRUE(OnTheScreen(server, window));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, MainWindowOnTheScreenMaximised,
    testing::Values(
        MaximiseCase{"withTheWindowManagersButton",
                     [](const XServer& server, QWidget& window) { server.Maximise(window.winId(), true); }},
        // Qt then takes the screen-sized geometry for the normal one.
        MaximiseCase{"resizedToTheScreenBeforeTheStateIsReported",
                     [](const XServer&, QWidget& window) {
                         window.setGeometry(window.screen()->availableGeometry());
                         window.setWindowState(window.windowState() | Qt::WindowMaximized);
                     }}),
    [](const testing::TestParamInfo<MaximiseCase>& info) { return std::string(info.param.name); });

// A saved geometry that no window had, as damage, a hand or an attacker may leave it in the
// settings file; the program quit maximised unless the row says otherwise.
struct HostileCase
{
    const char* name;
    QByteArray bytes;
    bool maximised = true;
};

QByteArray Cut(const QByteArray& bytes)
{
    return bytes.left(bytes.size() / 2);
}

const QRect EVERYWHERE(QPoint(INT_MIN, INT_MIN), QPoint(INT_MAX, INT_MAX));
const QRect WINDOW_FAR_AWAY(50000, 50000, 1000, 700);
const QRect WINDOW(300, 200, 1000, 700);

void PrintTo(const HostileCase& saved, std::ostream* out)
{
    *out << saved.name;
}

class MainWindowOnTheScreenAfterAHostileGeometry : public testing::TestWithParam<HostileCase>
{
};

TEST_P(MainWindowOnTheScreenAfterAHostileGeometry, ShowsAndUnmaximisesWithTheFrameOnTheScreen)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    const WindowManager& manager = RunWindowManager::Get();
    const XServer server;
    TestSupport::WindowEnvironment environment;
    Save(*environment.settings, GetParam().bytes, GetParam().maximised);
    Kaleon::MainWindow window(nullptr);
    window.show();
    ASSERT_TRUE(TestSupport::WaitUntil([&window] { return window.windowHandle()->isExposed(); }));
    if (GetParam().maximised) {
        if (!manager.Missing().empty())
            GTEST_SKIP() << manager.Missing() << ": un-maximising is not checked";
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return ShownMaximised(server, window); }))
            << "shown: " << Frames(server, window);
        server.Maximise(window.winId(), false);
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return !window.isMaximized(); }));
    }
    if (const std::string why = NotFramed(server, manager, window); !why.empty())
        GTEST_SKIP() << why << ": the frame is not checked";
    ASSERT_TRUE(FrameKnown(server, window));
    EXPECT_TRUE(OnTheScreen(server, window));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MainWindowOnTheScreenAfterAHostileGeometry,
    testing::Values(
        // Its width and height overflow an int.
        HostileCase{"normalGeometryOverflowing", SavedGeometry(EVERYWHERE, EVERYWHERE, true, 1600)},
        HostileCase{"normalGeometryOverflowingNotMaximised", SavedGeometry(EVERYWHERE, EVERYWHERE, false, 1600),
                    false},
        // Margins of 50,000 pixels, and a window past any screen.
        HostileCase{"frameFarLargerThanTheWindow",
                    SavedGeometry(QRect(QPoint(0, 0), QPoint(99999, 99999)), WINDOW_FAR_AWAY, true, 1600)},
        // Within a screen's coordinates, but a frame of a thousand pixels on each side.
        HostileCase{"hugeMargins", SavedGeometry(WINDOW.marginsAdded(QMargins(1000, 1000, 1000, 1000)), WINDOW, true,
                                                 1600)},
        HostileCase{"negativeSize",
                    SavedGeometry(QRect(QPoint(1300, 900), QPoint(0, 0)), QRect(QPoint(1299, 899), QPoint(1, 22)),
                                  true, 1600)},
        HostileCase{"farOffTheTopLeft",
                    SavedGeometry(QRect(-30000, -30000, 1002, 723), QRect(-29999, -29978, 1000, 700), true, 1600)},
        HostileCase{"truncatedBytes",
                    Cut(SavedGeometry(WINDOW.marginsAdded(SAVED_FRAME), WINDOW, true, 1600))},
        // Qt's mark, then text.
        HostileCase{"garbage", QByteArray::fromHex("01d9d0cb") + QByteArray("not a geometry at all, 0123456789")}),
    [](const testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

} // namespace
