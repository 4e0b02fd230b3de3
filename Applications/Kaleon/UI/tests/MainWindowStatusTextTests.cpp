// What the main window says after File > Exit while a save is under way reads whole on a real X
// display under a window manager ("openbox"), on the test's screen (its size and QT_SCALE_FACTOR):
// at the window's start size and at the smallest it allows, made so after File > Exit or before it,
// in English and in German, which says it at more length.
// Each case runs in a process of its own: once the window has quit, the process's windows never
// ask again. The screen is saved as a picture at each step, in the working folder. Skipped,
// with the reason, without a window manager or when it did not frame the window in time.

#include "MainWindow.h"
#include "MainWindowTestSupport.h"
#include "XScreen.h"

#include "Kaleon/WorkspaceWindow.h"
#include "KaleonConstants.h"
#include "LookAndFeelManager.h"
#include "PictureWriter_p.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtMath>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

namespace {

using TestSupport::WindowManager;
using TestSupport::XServer;

// The text in the language installed now.
QString Text()
{
    return QCoreApplication::translate("Kaleon::MainWindow",
                                       "Finishing the save or print under way: the editor ends once it is done. "
                                       "Exit again not to wait for it.");
}

// Holds every save on its worker as it begins, until the holder goes.
class HeldSaves
{
public:
    HeldSaves()
    {
        Kaleon::WatchSaveSteps([state = m_state](Kaleon::SaveStep) {
            std::unique_lock<std::mutex> lock(state->mutex);
            // Bounded: a test that fails before it lets go ends, it does not hang.
            state->released.wait_for(lock, std::chrono::seconds(60), [&state] { return state->letGo; });
        });
    }
    ~HeldSaves()
    {
        {
            const std::lock_guard<std::mutex> lock(m_state->mutex);
            m_state->letGo = true;
        }
        m_state->released.notify_all();
        Kaleon::WatchSaveSteps({});
    }
    HeldSaves(const HeldSaves&) = delete;
    HeldSaves& operator=(const HeldSaves&) = delete;

private:
    struct State
    {
        std::mutex mutex;
        std::condition_variable released;
        bool letGo = false;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

QString Describe(const QRect& rect)
{
    return QStringLiteral("%1x%2 at %3,%4").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y());
}

QRect InDevicePixels(const QRect& rect, qreal scale)
{
    return QRectF(QPointF(rect.topLeft()) * scale, QSizeF(rect.size()) * scale).toAlignedRect();
}

// Lets the window lay itself out again and waits until the X server has it at the size Qt has
// (within Qt's rounding to whole logical pixels above scale 1).
bool Settled(QWidget& window)
{
    QCoreApplication::sendPostedEvents();
    const XServer server;
    const qreal scale = window.devicePixelRatioF();
    const int slack = scale > 1 ? qCeil(scale) : 0;
    return TestSupport::WaitUntil([&] {
        const QSize device = (QSizeF(window.size()) * scale).toSize();
        const QSize actual = server.Client(window.winId()).size();
        return qAbs(actual.width() - device.width()) <= slack && qAbs(actual.height() - device.height()) <= slack;
    });
}

// Whether the window shows text whole: the widget that shows it is tall and wide enough for its
// lines, lies inside the window, and the X server has it inside the window and the available area.
testing::AssertionResult ReadsWhole(QWidget& window, const QString& text)
{
    if (!Settled(window))
        return testing::AssertionFailure() << "the X server never had the window at Qt's size";
    QRect widget;
    QRect lines;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text() != text)
            continue;
        widget = QRect(label->mapTo(&window, QPoint()), label->size());
        const int margin = label->margin();
        const QRect room = label->contentsRect().marginsRemoved(QMargins(margin, margin, margin, margin));
        const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
        lines = label->fontMetrics().boundingRect(room, flags, text).translated(widget.topLeft());
        if (!room.translated(widget.topLeft()).contains(lines))
            return testing::AssertionFailure() << "the text takes " << Describe(lines).toStdString() << " in "
                                               << Describe(room.translated(widget.topLeft())).toStdString();
    }
    // A status bar draws its message on one line, cut at its right end.
    if (const QStatusBar* bar = window.findChild<QStatusBar*>(); widget.isNull() && bar != nullptr &&
                                                                 bar->isVisible() && bar->currentMessage() == text) {
        widget = QRect(bar->mapTo(&window, QPoint()), bar->size());
        lines = QRect(widget.topLeft(), bar->fontMetrics().size(Qt::TextSingleLine, text));
        if (lines.width() > widget.width())
            return testing::AssertionFailure() << "the text is " << lines.width() << " wide in " << widget.width();
    }
    if (widget.isNull())
        return testing::AssertionFailure() << "nothing shows the text";
    if (!window.rect().contains(widget))
        return testing::AssertionFailure() << "it shows at " << Describe(widget).toStdString() << " in a window of "
                                           << window.width() << "x" << window.height();

    const XServer server;
    const QRect client = server.Client(window.winId());
    const QRect onScreen = InDevicePixels(lines, window.devicePixelRatioF()).translated(client.topLeft());
    const QRect area = server.WorkArea();
    if (!client.contains(onScreen) || !area.contains(onScreen))
        return testing::AssertionFailure() << "on the screen the text is at " << Describe(onScreen).toStdString()
                                           << ", the window " << Describe(client).toStdString()
                                           << ", the available area " << Describe(area).toStdString();
    return testing::AssertionSuccess();
}

// Saves the screen as status-text-<width>x<height>-<scale>-<case>-<step>.png.
void Shoot(const char* name, const char* step)
{
    QScreen& screen = *QGuiApplication::primaryScreen();
    const QPixmap shot = screen.grabWindow(0);
    shot.save(QStringLiteral("status-text-%1x%2-%3-%4-%5.png")
                  .arg(shot.width())
                  .arg(shot.height())
                  .arg(screen.devicePixelRatio())
                  .arg(QLatin1String(name), QLatin1String(step)));
}

// Makes the window the smallest it allows now, as a person dragging its corner does.
bool MakeSmallest(QWidget& window)
{
    window.resize(window.minimumSize().expandedTo(window.layout()->totalMinimumSize()));
    return Settled(window);
}

struct Case
{
    const char* name;
    // Whether the window is made the smallest before File > Exit; else after.
    bool smallestFirst;
    // The interface language: German says it at more length.
    const char* locale;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class MainWindowStatusText : public testing::TestWithParam<Case>
{
};

TEST_P(MainWindowStatusText, FileExitDuringASaveSaysSoWhole)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    const WindowManager& manager = TestSupport::RunWindowManager::Get();
    if (!manager.Missing().empty())
        GTEST_SKIP() << manager.Missing();
    const Case& c = GetParam();

    TestSupport::WindowEnvironment environment;
    App::LookAndFeelManager lookAndFeel(QCoreApplication::applicationDirPath().toStdString(), "ThemeName",
                                        Kaleon::CATALOGUE_MODULES, {});
    lookAndFeel.SetLocale(c.locale);
    ASSERT_EQ(lookAndFeel.GetCurrentLocale(), c.locale);
    QTemporaryDir folder;
    Kaleon::MainWindow window(nullptr);
    window.show();
    ASSERT_TRUE(TestSupport::WaitUntil([&window] { return window.windowHandle()->isExposed(); }));
    const bool framed = TestSupport::WaitUntil([&window] {
        const QSize frame = window.frameGeometry().size() - window.size();
        return frame.width() >= 0 && frame.height() > 0;
    });
    if (!framed)
        GTEST_SKIP() << "the window manager did not frame the window within 60 s";
    QImage photo(320, 240, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    ASSERT_TRUE(photo.save(folder.filePath("photo.png")));
    auto& workspace = static_cast<Kaleon::WorkspaceWindow&>(*window.GetWorkspaceWindow());
    ASSERT_EQ(workspace.OpenFile(folder.filePath("photo.png")), QString());
    // As a person pauses before the next command: the window has fitted the screen as it showed.
    QElapsedTimer pause;
    pause.start();
    while (pause.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const QSize start = window.size();

    if (c.smallestFirst) {
        ASSERT_TRUE(MakeSmallest(window));
    }
    const HeldSaves held;
    workspace.BeginSave(folder.filePath("saved.png"));
    window.findChild<QAction*>(QStringLiteral("actionExit"))->trigger();
    ASSERT_TRUE(window.isVisible()) << "the window went before the save was done";
    EXPECT_TRUE(ReadsWhole(window, Text()));
    Shoot(c.name, "exit");
    if (c.smallestFirst) {
        window.resize(start);
        EXPECT_TRUE(ReadsWhole(window, Text())) << "at the start size";
        Shoot(c.name, "start-size");
    } else {
        ASSERT_TRUE(MakeSmallest(window));
        EXPECT_TRUE(ReadsWhole(window, Text())) << "at the smallest size";
        Shoot(c.name, "smallest");
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, MainWindowStatusText,
                         testing::Values(Case{"startSizeThenSmallest", false, "en_US"},
                                         Case{"smallestThenStartSize", true, "en_US"},
                                         Case{"germanStartSizeThenSmallest", false, "de_DE"}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
