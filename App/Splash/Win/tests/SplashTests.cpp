// The splash on Qt's own painting path (the offscreen platform): window, frames, state machine.

#include "AnimatedSplash.h"
#include "SplashTestSupport.h"
#include "TestSupport/ProcessThreads.h"

#include <gtest/gtest.h>

#include <QImageReader>
#include <QScreen>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <thread>

namespace {

using SplashTest::DecodedFrames;
using SplashTest::FindWindow;
using SplashTest::WaitUntil;

QImage Grab(QWidget* window) { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); }

int FrameIndexOf(const QImage& image, const std::vector<QImage>& frames)
{
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (frames[i] == image)
            return static_cast<int>(i);
    return -1;
}

TEST(AnimatedSplash, ShowsTheFirstFrameCentredOnThePrimaryScreen)
{
    const std::vector<QImage> frames = DecodedFrames();
    ASSERT_FALSE(frames.empty());
    QElapsedTimer construction;
    construction.start();
    App::AnimatedSplash splash(0, 0, 0, 0);
    const QImage grabbed = Grab(FindWindow());
    const qint64 elapsed = construction.elapsed();

    QWidget* window = FindWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), frames.front().size());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(window->pos(), QPoint(screen.width() / 2 - 400, screen.height() / 2 - 100));
    // Frame 0 until its delay has passed; a slow machine may already show a later frame.
    if (elapsed < 100)
        EXPECT_EQ(FrameIndexOf(grabbed, frames), 0);
    else
        EXPECT_GE(FrameIndexOf(grabbed, frames), 0);
}

TEST(AnimatedSplash, AnimatesAndRestartsAtTheFirstFrameAfterHide)
{
    const std::vector<QImage> frames = DecodedFrames();
    App::AnimatedSplash splash(0, 0, 0, 0);
    App::SplashWindow* window = FindWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return FrameIndexOf(Grab(window), frames) > 0; })) << "the animation moves";

    const std::uint64_t runs = window->Runs();
    splash.Show();
    EXPECT_EQ(window->Runs(), runs) << "Show while showing does nothing";

    splash.Hide();
    splash.Hide();
    EXPECT_FALSE(window->isVisible());

    splash.Show();
    EXPECT_EQ(window->Runs(), runs + 1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(WaitUntil([&] { return window->FirstIndexOfRun() >= 0; }));
    EXPECT_EQ(window->FirstIndexOfRun(), 0);
}

TEST(AnimatedSplash, HideFromAnotherThreadIsQueuedToTheWindowsThread)
{
    App::AnimatedSplash splash(0, 0, 0, 0);
    QWidget* window = FindWindow();
    std::thread([&] { splash.Hide(); }).join();
    EXPECT_TRUE(WaitUntil([&] { return !window->isVisible(); }));
}

TEST(AnimatedSplash, TextIsDrawnInsideItsRectangleOnly)
{
    const std::vector<QImage> frames = DecodedFrames();
    const QRect textRect(20, 10, 300, 60);
    App::AnimatedSplash splash(textRect.left(), textRect.top(), textRect.left() + textRect.width(),
                               textRect.top() + textRect.height());
    splash.SetTextColor(QColor(255, 0, 0));
    QFont font;
    font.setPixelSize(40);
    splash.SetTextFont(font);
    splash.SetText("Loading \xC3\xA9");
    QWidget* window = FindWindow();

    // Some frame drawn after the text was set differs from its plain frame inside the rectangle.
    bool textShown = WaitUntil([&] {
        const QImage shown = Grab(window);
        for (const QImage& frame : frames) {
            bool outsideSame = true, insideDiffers = false;
            for (int y = 0; y < frame.height() && outsideSame; ++y)
                for (int x = 0; x < frame.width(); ++x) {
                    const bool same = shown.pixel(x, y) == frame.pixel(x, y);
                    if (textRect.contains(x, y))
                        insideDiffers |= !same;
                    else if (!same) {
                        outsideSame = false;
                        break;
                    }
                }
            if (outsideSame && insideDiffers)
                return true;
        }
        return false;
    });
    EXPECT_TRUE(textShown);
}

TEST(AnimatedSplash, AnEmptyTextRectangleClipsTheTextAway)
{
    const std::vector<QImage> frames = DecodedFrames();
    App::AnimatedSplash splash(0, 0, 0, 0);
    splash.SetText("never seen");
    App::SplashWindow* window = FindWindow();
    const std::uint64_t runs = window->Runs();
    splash.Hide();
    splash.Show();
    ASSERT_TRUE(WaitUntil([&] { return window->Runs() == runs + 1 && window->FirstIndexOfRun() == 0; }));
    for (int i = 0; i < 5; ++i) {
        EXPECT_GE(FrameIndexOf(Grab(window), frames), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        QCoreApplication::processEvents();
    }
}

TEST(AnimatedSplash, ASecondLiveSplashLogsAndShowsNothing)
{
    App::AnimatedSplash first(0, 0, 0, 0);
    SplashTest::ErrorLog log;
    {
        App::AnimatedSplash second(0, 0, 0, 0);
        second.SetText("ignored");
        second.Hide();
        int windows = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            windows += qobject_cast<App::SplashWindow*>(widget) != nullptr;
        EXPECT_EQ(windows, 1);
    }
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines().front(), "Error in RegisterClassEx win32splash");
    EXPECT_TRUE(FindWindow()->isVisible()) << "the first splash is untouched";
}

TEST(AnimatedSplash, DestroyingWhileShowingJoinsTheThreadAndRemovesTheWindow)
{
    {
        App::AnimatedSplash splash(0, 0, 0, 0);
        // The drawing thread has drawn; no event runs meanwhile, as before.
        const App::SplashWindow* window = FindWindow();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (window->FramesShown() <= 1 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_GT(window->FramesShown(), 1u) << "never drawn";
    }
    EXPECT_EQ(FindWindow(), nullptr);
    App::AnimatedSplash again(0, 0, 0, 0);
    EXPECT_NE(FindWindow(), nullptr) << "the window kind is free again";
}

TEST(AnimatedSplash, AFinishedAnimationWithoutDelayIsRedrawnAtAFramesPaceNotInALoop)
{
    // A still picture under a GIF's name: one frame, played once, that asks for no delay.
    QTemporaryDir folder;
    QImage still(40, 20, QImage::Format_RGB32);
    still.fill(Qt::darkCyan);
    ASSERT_TRUE(still.save(folder.filePath(QStringLiteral("still.gif")), "PNG"));
    QImageReader reader(folder.filePath(QStringLiteral("still.gif")));
    ASSERT_FALSE(reader.read().isNull());
    ASSERT_EQ(reader.nextImageDelay(), 0);
    struct Folder
    {
        explicit Folder(const QString& path) { App::AnimatedSplash::SetAnimationFolderForTesting(path); }
        ~Folder() { App::AnimatedSplash::SetAnimationFolderForTesting(QStringLiteral(":/Splash/")); }
    } const animation(folder.path());

    App::AnimatedSplash splash(0, 0, 0, 0);
    App::SplashWindow* window = FindWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->size(), still.size());
    const std::uint64_t before = window->FramesShown();
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    const std::uint64_t drawn = window->FramesShown() - before;
    splash.Hide();
    // A few redraws in half a second, never the thousands of a loop that does not wait.
    EXPECT_LT(drawn, 50u);
}

// Qt's xcb plugin ends a program whose X connection broke by exit(1) from the GUI thread, wherever
// that thread is, and exit() then destroys Qt's statics, the image plugins and fonts the drawing
// thread uses among them: the drawing must be over before exit's first handler runs.
std::set<pid_t> s_threadsBeforeTheSplash;

TEST(AnimatedSplashDeathTest, ExitFromTheGuiThreadEndsTheDrawingBeforeTheExitHandlers)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // ThreadSanitizer starts a thread of its own with the process's first other thread:
            // counted before.
            std::thread([] {}).join();
            s_threadsBeforeTheSplash = TestSupport::ThreadIds();
            App::AnimatedSplash splash(0, 0, 0, 0);
            splash.SetText("Loading");
            static const App::SplashWindow* window = FindWindow();
            WaitUntil([] { return window->FramesShown() > 1; });
            // Made after the statics the splash uses, so it runs while they are still there. A
            // thread joined has begun to end, though the system may list it a moment longer.
            std::atexit([] {
                if (!TestSupport::ThreadsRunningBesides(s_threadsBeforeTheSplash).empty()) {
                    std::fputs("the splash's drawing thread ran on while the process ended\n", stderr);
                    std::_Exit(2);
                }
            });
            std::exit(1);
        },
        ::testing::ExitedWithCode(1), "");
}

} // namespace

int main(int argc, char** argv) { return SplashTest::RunAll(argc, argv, "offscreen"); }
