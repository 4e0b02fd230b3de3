/*
 * Tests the main window's event handling: the first show, storing and restoring geometry and
 * window state through the settings, confirming a close, the restart request, move and activation
 * signals, the FAQ menu, and the destructor's saves. Each test gets its own WindowEnvironment from
 * the fixture, and its fake lifetime, settings, customisation and controller record what the
 * window did. Verbose logging is switched on around one step and captured, so the log lines become
 * part of the checks. Destroying a window is how a test ends a run, because the destructor stores
 * the geometry first and then saves the session.
 */
#include "MainWindow.h"
#include "MainWindowTestSupport.h"

#include "../../../../Platform/KaleonWorkspace/tests/DialogAnswer.h"
#include "Kaleon/IObjectsConnectorID.h"
#include "Kaleon/WorkspaceWindow.h"
#include "Util/ObjectsConnector.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMoveEvent>
#include <QSignalSpy>

namespace {

using TestSupport::DialogAnswers;
using TestSupport::FakeController;
using TestSupport::LogCapture;
using TestSupport::WindowEnvironment;

class MainWindowEventTest : public ::testing::Test
{
protected:
    // With no parent the window is top level. The unique_ptr lets a test choose when the
    // destructor and its saves run.
    std::unique_ptr<Kaleon::MainWindow> NewWindow() { return std::make_unique<Kaleon::MainWindow>(nullptr); }

    static Kaleon::WorkspaceWindow& Workspace(Kaleon::MainWindow& window)
    {
        // Downcasts to reach members that only WorkspaceWindow has, such as OpenFile and
        // IsFitToWindow.
        return static_cast<Kaleon::WorkspaceWindow&>(*window.GetWorkspaceWindow());
    }

    // Keeps, in their order, the messages that contain part anywhere, so a test can compare the
    // log lines of one topic, such as "tarselApp", without the rest of the log.
    static std::vector<std::string> Containing(const std::vector<std::string>& messages, const std::string& part)
    {
        std::vector<std::string> found;
        for (const std::string& message : messages) {
            if (message.find(part) != std::string::npos)
                found.push_back(message);
        }
        return found;
    }

    // gtest builds a new fixture for each test, so every test has an environment of its own.
    WindowEnvironment m_environment;
};

TEST_F(MainWindowEventTest, TheFirstShowStartsTheLifetimeOnceAndFitsThePictureOnce)
{
    LogCapture log;
    // 30 is the level at which the start messages appear; the next test shows that 29 is not
    // enough.
    FLAGS_v = 30;
    auto window = NewWindow();
    QSignalSpy shown(window.get(), &Kaleon::MainWindow::showToParent);
    window->show();
    FLAGS_v = 0;
    EXPECT_EQ(m_environment.lifetime->starts, 1);
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(Containing(log.Messages(google::GLOG_INFO), "tarselApp"),
              (std::vector<std::string>{"Trying to start tarselApp...", "tarselApp started"}));
    // On the first show the customisation updated two objects, the window and its menu bar.
    EXPECT_EQ(m_environment.customization->updated, (std::vector<QObject*>{window.get(), static_cast<QObject*>(window->menuBar())}));
    EXPECT_TRUE(Workspace(*window).IsFitToWindow());

    // Showing again neither starts again nor fits the picture again.
    window->findChild<QAction*>("actionActual_size")->trigger();
    window->hide();
    window->show();
    EXPECT_EQ(m_environment.lifetime->starts, 1);
    EXPECT_EQ(shown.count(), 2);
    EXPECT_FALSE(Workspace(*window).IsFitToWindow());
    // The second show updates the window and the menu bar again, giving 4, although starting and
    // fitting happened only once.
    EXPECT_EQ(m_environment.customization->updated.size(), 4u);
}

TEST_F(MainWindowEventTest, TheStartMessagesNeedVerboseLevel30)
{
    LogCapture log;
    FLAGS_v = 29;
    auto window = NewWindow();
    window->show();
    FLAGS_v = 0;
    EXPECT_EQ(m_environment.lifetime->starts, 1);
    EXPECT_TRUE(Containing(log.Messages(google::GLOG_INFO), "tarselApp").empty());
}

TEST_F(MainWindowEventTest, GeometryAndWindowStateComeBackInTheNextRun)
{
    {
        // The window is destroyed at the end of this block, which stores its geometry and state
        // for the next window to read.
        auto window = NewWindow();
        window->show();
        window->resize(1400, 800);
        window->move(40, 30);
    }
    EXPECT_TRUE(m_environment.settings->Contains("MainWindow/State"));
    // The defaults are true, so these checks pass only if false was really stored.
    EXPECT_FALSE(m_environment.settings->GetBool("MainWindow/Maximized", true));
    EXPECT_FALSE(m_environment.settings->GetBool("MainWindow/FullScreen", true));
    auto window = NewWindow();
    // The stored size is already applied by the constructor, before any show.
    EXPECT_EQ(window->size(), QSize(1400, 800));
}

TEST_F(MainWindowEventTest, StoredMaximizedWinsOverFullScreen)
{
    // Both flags are stored; the window must come up maximized and not full screen.
    m_environment.settings->SetBool("MainWindow/Maximized", true);
    m_environment.settings->SetBool("MainWindow/FullScreen", true);
    auto window = NewWindow();
    window->show();
    EXPECT_TRUE(window->isMaximized());
    EXPECT_FALSE(window->isFullScreen());
}

TEST_F(MainWindowEventTest, QuittingInFullScreenComesBackFullScreen)
{
    {
        auto window = NewWindow();
        window->show();
        window->showFullScreen();
        // Full screen without maximized is the state whose two flags are checked once the window
        // is gone.
        ASSERT_FALSE(window->isMaximized());
    }
    EXPECT_FALSE(m_environment.settings->GetBool("MainWindow/Maximized", true));
    EXPECT_TRUE(m_environment.settings->GetBool("MainWindow/FullScreen", false));
    // The two flags alone decide: the stored geometry would bring the state back by itself.
    m_environment.settings->Remove("MainWindow/Geometry");
    auto window = NewWindow();
    window->show();
    EXPECT_TRUE(window->isFullScreen());
    EXPECT_FALSE(window->isMaximized());
}

TEST_F(MainWindowEventTest, ClosingAsksTheWorkspaceUntilAQuitIsConfirmed)
{
    auto window = NewWindow();
    window->show();
    QTemporaryDir folder;
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(folder.filePath("changed.png")));
    ASSERT_EQ(Workspace(*window).OpenFile(folder.filePath("changed.png")), QString());
    Workspace(*window).OnChangeToSave({});
    // The unsaved state may appear only after queued work has run, hence the wait before closing.
    ASSERT_TRUE(TestSupport::WaitUntil([&window] { return Workspace(*window).HasUnsavedChanges(); }));

    {
        // Cancel keeps the window open: close returns false after exactly one question.
        DialogAnswers keep({DialogAnswers::Press(QMessageBox::Cancel)});
        EXPECT_FALSE(window->close());
        EXPECT_EQ(keep.Answered(), 1);
        EXPECT_TRUE(window->isVisible());
    }
    {
        // Discard confirms the quit, so close succeeds and the window hides.
        DialogAnswers discard({DialogAnswers::Press(QMessageBox::Discard)});
        EXPECT_TRUE(window->close());
        EXPECT_EQ(discard.Answered(), 1);
        EXPECT_FALSE(window->isVisible());
    }
    // Confirmed once: no window asks again.
    auto next = NewWindow();
    next->show();
    Workspace(*next).OnChangeToSave({});
    QCoreApplication::processEvents();
    // The answer is ready but must stay unused, which shows that the confirmed quit stops the
    // question.
    DialogAnswers none({DialogAnswers::Press(QMessageBox::Cancel)});
    EXPECT_TRUE(next->close());
    EXPECT_EQ(none.Answered(), 0);
}

// A quit confirmed by an earlier test of the process holds for the rest of it (the program is
// ending): this test needs a process of its own (RUN_ALONE in the CMake file).
TEST_F(MainWindowEventTest, TheExitActionQuitsWhenNothingIsUnsaved)
{
    auto window = NewWindow();
    window->show();
    window->findChild<QAction*>("actionExit")->trigger();
    // Nothing is unsaved, so the exit action hides the window.
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowEventTest, ARestartRequestAsksTheUser)
{
    auto window = NewWindow();
    struct Case
    {
        QMessageBox::StandardButton answer;
        size_t restarts;
    };
    // Cancel comes first, then OK. The restart list goes from 0 to 1, so only OK requests a
    // restart, while the question appears both times.
    for (const Case c : {Case{QMessageBox::Cancel, 0}, Case{QMessageBox::Ok, 1}}) {
        QString text;
        DialogAnswers answers({DialogAnswers::Press(c.answer, &text)});
        QEvent request(Kaleon::MainWindow::RestartRequestEvent);
        // sendEvent delivers at once, so the dialog has been answered and any restart recorded
        // before the checks.
        QCoreApplication::sendEvent(window.get(), &request);
        EXPECT_EQ(answers.Answered(), 1);
        EXPECT_EQ(text, "<b>This will restart the application.</b><br>Do you want to continue?");
        ASSERT_EQ(m_environment.lifetime->restarts.size(), c.restarts);
    }
    // front() is the one restart that OK requested: unattended, with an empty icon and empty
    // arguments.
    const auto& restart = m_environment.lifetime->restarts.front();
    EXPECT_EQ(restart.mode, App::Unattended);
    EXPECT_EQ(restart.icon, "");
    EXPECT_EQ(restart.arguments, "");
}

TEST_F(MainWindowEventTest, MovingHidesTooltipsAndFollowsTheScreen)
{
    auto window = NewWindow();
    QSignalSpy tooltips(window.get(), &Kaleon::MainWindow::hideTooltips);
    QSignalSpy dpi(window.get(), &Kaleon::MainWindow::screenDpiChanged);
    // Two moves, to x 0 and then x 10. Each move hides the tooltips, but the screen signal is
    // expected only once.
    for (int i = 0; i < 2; ++i) {
        QMoveEvent move(QPoint(10 * i, 0), QPoint());
        QCoreApplication::sendEvent(window.get(), &move);
    }
    EXPECT_EQ(tooltips.count(), 2);
    EXPECT_EQ(dpi.count(), 1);

    // An activation change hides the tooltips as well, so the count becomes 3.
    QEvent deactivated(QEvent::ActivationChange);
    QCoreApplication::sendEvent(window.get(), &deactivated);
    EXPECT_EQ(tooltips.count(), 3);
}

TEST_F(MainWindowEventTest, AnFaqMenuWithNothingVisibleIsHidden)
{
    auto window = NewWindow();
    QMenu* faq = window->findChild<QMenu*>("menuFAQ");
    window->show();
    EXPECT_TRUE(faq->menuAction()->isVisible());
    window->hide();
    // The window is hidden while the menu changes, so the next show has to check the menu again.
    for (QAction* action : faq->actions())
        action->setVisible(false);
    // A separator alone is not visible content, so the next show hides the menu's entry.
    faq->addSeparator();
    window->show();
    EXPECT_FALSE(faq->menuAction()->isVisible());
}

TEST_F(MainWindowEventTest, ClosingTheProgramSavesTheSessionAfterTheGeometry)
{
    LogCapture log;
    auto controller = std::make_shared<FakeController>();
    QObject listener;
    int aboutToSave = 0;
    auto window = NewWindow();
    // The slot checks the order inside the destructor: when aboutToSaveSession fires, the state is
    // already stored and the session is not yet saved.
    QObject::connect(window.get(), &Kaleon::MainWindow::aboutToSaveSession, &listener, [&] {
        ++aboutToSave;
        EXPECT_TRUE(m_environment.settings->Contains("MainWindow/State"));
        EXPECT_EQ(controller->session->saves, 0);
    });
    // With a controller the destructor has a session to save; the expected log lines name it
    // "morning".
    window->GetWorkspaceWindow()->Initialize(controller);
    FLAGS_v = 30;
    // Resetting the pointer runs the destructor, which does both saves.
    window.reset();
    FLAGS_v = 0;
    EXPECT_EQ(aboutToSave, 1);
    EXPECT_EQ(controller->session->saves, 1);
    EXPECT_EQ(Containing(log.Messages(google::GLOG_INFO), "session"),
              (std::vector<std::string>{"Trying to save current session \"morning\"",
                                        "Current session \"morning\" saved"}));
}

TEST_F(MainWindowEventTest, WithoutAControllerNoSessionIsSaved)
{
    LogCapture log;
    FLAGS_v = 30;
    auto window = NewWindow();
    QSignalSpy aboutToSave(window.get(), &Kaleon::MainWindow::aboutToSaveSession);
    // destroyed is emitted only after the MainWindow destructor body has run. The signal is still
    // expected once without a controller, while nothing about a session is logged.
    QObject::connect(window.get(), &QObject::destroyed, [&aboutToSave] { EXPECT_EQ(aboutToSave.count(), 1); });
    window.reset();
    FLAGS_v = 0;
    EXPECT_TRUE(Containing(log.Messages(google::GLOG_INFO), "session").empty());
}

// A settings store that fails on every write.
struct BrokenSettings : App::IApplicationSettingsManager
{
    bool Contains(const std::string&) const override { return false; }
    bool GetBool(const std::string&, bool value) const override { return value; }
    int GetInt(const std::string&, int value) const override { return value; }
    std::int64_t GetInt64(const std::string&, std::int64_t value) const override { return value; }
    std::string GetString(const std::string&, const std::string& value) const override { return value; }
    void SetBool(const std::string&, bool) override { Fail(); }
    void SetInt(const std::string&, int) override { Fail(); }
    void SetString(const std::string&, const std::string&) override { Fail(); }
    void Remove(const std::string&) override {}
    // Every setter throws, so the destructor's attempt to store the geometry fails.
    [[noreturn]] static void Fail() { TARSEL_THROW("settings are read-only"); }
};

TEST_F(MainWindowEventTest, AFailingStepOfTheDestructorIsLoggedAndSkipsTheSession)
{
    struct Case
    {
        const char* fault;
        bool brokenSettings;
        bool failingSession;
        int aboutToSave;
        const char* logged;
    };
    // Broken settings fail the first step, and the session step is skipped (0 signals, 0 saves). A
    // failing session save still comes after the signal (1 and 1). Each case logs its error
    // exactly once.
    const Case cases[] = {
        {"geometry cannot be saved", true, false, 0, "settings are read-only"},
        {"session cannot be saved", false, true, 1, "disk gone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Swaps the application settings for this case only; the second case puts the
        // environment's settings back.
        TestSupport::TheApplication().Set<App::IApplicationSettingsManager>(
            c.brokenSettings ? std::make_shared<BrokenSettings>()
                             : std::shared_ptr<App::IApplicationSettingsManager>(m_environment.settings));
        auto controller = std::make_shared<FakeController>();
        controller->session->failSave = c.failingSession;
        LogCapture log;
        auto window = NewWindow();
        window->GetWorkspaceWindow()->Initialize(controller);
        QSignalSpy aboutToSave(window.get(), &Kaleon::MainWindow::aboutToSaveSession);
        int emitted = -1;
        // emitted stays -1 unless destroyed fired, and it records the signal count at the end of
        // destruction.
        QObject::connect(window.get(), &QObject::destroyed, [&] { emitted = aboutToSave.count(); });
        // The destructor must log the failure and not let it escape.
        EXPECT_NO_THROW(window.reset());
        EXPECT_EQ(emitted, c.aboutToSave);
        EXPECT_EQ(controller->session->saves, c.aboutToSave);
        EXPECT_EQ(Containing(log.Messages(google::GLOG_ERROR), c.logged).size(), 1u);
    }
}

} // namespace
