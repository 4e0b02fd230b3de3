// What happens to the application while a window waits for its first exposure, before the
// application's event loop runs, must still happen once that loop runs.

#include "Util/ExposureWait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>

namespace {

// What the application's loop returns when nothing ended it before the guard did.
constexpr int kStillRunning = 99;
constexpr int kGuardMs = 1000;
constexpr int kBoundMs = 200;

// Does act once, as the window's first exposure arrives: inside the wait.
class OnExposure : public QObject
{
public:
    OnExposure(QWindow* window, std::function<void()> act) : m_act(std::move(act)) { window->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && m_act) {
            const std::function<void()> act = std::move(m_act);
            m_act = nullptr;
            act();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_act;
};

struct Case
{
    const char* name;
    bool otherWindowOpen;
    std::function<void(QWidget&)> meanwhile;
    int loopResult;
    bool refusesClose = false;
};

// A window that may refuse to close, as one with unsaved changes does when the person cancels.
class Window : public QWidget
{
public:
    explicit Window(bool refusesClose) : m_refusesClose(refusesClose) {}

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (m_refusesClose)
            event->ignore();
    }

private:
    bool m_refusesClose;
};

class ExposureWait : public testing::TestWithParam<Case>
{
};

TEST_P(ExposureWait, TheApplicationsLoopEndsAsItWouldHaveWithoutTheWait)
{
    const Case& c = GetParam();
    QWidget other;
    if (c.otherWindowOpen)
        other.show();
    Window window(c.refusesClose);
    window.show();
    ASSERT_NE(window.windowHandle(), nullptr);
    ASSERT_FALSE(window.windowHandle()->isExposed()) << "the platform exposes at once: nothing to wait for";
    bool acted = false;
    const OnExposure act(window.windowHandle(), [&] {
        acted = true;
        c.meanwhile(window);
    });
    Util::WaitUntilExposed(window, kBoundMs);
    ASSERT_TRUE(acted) << "the window was not exposed during the wait";

    // Its own, not a single shot: a guard left from an earlier case would end this one.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(kStillRunning); });
    guard.start(kGuardMs);
    EXPECT_EQ(c.loopResult, QApplication::exec());
}

INSTANTIATE_TEST_SUITE_P(
    Meanwhile, ExposureWait,
    testing::Values(
        Case{"closing_the_last_window_ends_the_loop", false, [](QWidget& w) { w.close(); }, 0},
        Case{"closing_with_another_window_open_ends_nothing", true, [](QWidget& w) { w.close(); }, kStillRunning},
        Case{"hiding_the_last_window_ends_nothing", false, [](QWidget& w) { w.hide(); }, kStillRunning},
        Case{"a_close_refused_ends_nothing", false, [](QWidget& w) { w.close(); }, kStillRunning, true},
        Case{"an_exit_asked_for_ends_the_loop_with_its_code", false, [](QWidget&) { QCoreApplication::exit(5); }, 5}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
