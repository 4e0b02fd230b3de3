/*
 * Exercises the application's notify override through the process's one application object. A
 * timer event for a receiver of class WebCore::SharedTimerQt is held back while the mouse drags. A
 * standard exception thrown by a handler is logged, reported to the tracked-exception hook and
 * rethrown. Deliver pushes synthetic mouse and timer events through notify, so the drag state
 * comes from the mouse events passing through it. Exception tests swap in their own hook and
 * restore the previous one before they assert.
 */
#include "Application.h"
#include "TestSupport.h"

#include "Core/TrackCurrentException.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTimerEvent>

#include <stdexcept>
#include <string>
#include <vector>

namespace EventGuardTest {
// Counts the timer events it receives.
class TimerCounter : public QObject
{
public:
    // Number of timer events that reached timerEvent; stays 0 when notify held the event back.
    int timers = 0;

protected:
    void timerEvent(QTimerEvent*) override { ++timers; }
};
} // namespace EventGuardTest

using EventGuardTest::TimerCounter;

// Receivers whose meta-object class names the filter looks at.
namespace WebCore {
// Its timers are the ones the case table expects to be held during a drag.
class SharedTimerQt : public TimerCounter
{
    Q_OBJECT
};

// Differs only in letter case, yet the table expects its timers to pass during a drag, so the
// class-name comparison is case sensitive.
class SharedTimerQT : public TimerCounter
{
    Q_OBJECT
};
} // namespace WebCore

namespace {

// An unrelated class whose timers must pass even while dragging.
class OtherTimer : public TimerCounter
{
    Q_OBJECT
};

struct TrackedError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Every event handed to it throws: an int when throwInt is set, otherwise a TrackedError, so
// notify's handling of both kinds can be observed.
class ThrowingReceiver : public QObject
{
    Q_OBJECT
public:
    bool throwInt = false;

protected:
    bool event(QEvent*) override
    {
        if (throwInt)
            throw 42;
        throw TrackedError("handler failed");
    }
};

// Sends one event straight through notify and returns its result: a timer event with id 1 for
// QEvent::Timer, otherwise a left-button mouse event of the given type at (1, 1) with that button
// held.
bool Deliver(QObject* receiver, QEvent::Type type)
{
    QApplication& app = TestSupport::TheApplication();
    if (type == QEvent::Timer) {
        QTimerEvent event(1);
        return app.notify(receiver, &event);
    }
    QMouseEvent event(type, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    return app.notify(receiver, &event);
}

TEST(EventDispatchGuard, HoldsBackTheWebEngineTimerOnlyWhileDragging)
{
    enum class Target { Shared, SharedOtherCase, Other };
    struct Case {
        const char* fault;
        std::vector<QEvent::Type> mouse;
        Target target;
        bool delivered;
    };
    // Each entry's text names the misbehaviour that would make it fail. A press alone, or a press,
    // move and release, leaves timers flowing. A press or double click followed by a move holds
    // the timer, but only for the exactly named class.
    const Case cases[] = {
        {"timer_held_without_a_button_down", {}, Target::Shared, true},
        {"timer_delivered_while_dragging", {QEvent::MouseButtonPress, QEvent::MouseMove}, Target::Shared, false},
        {"hold_kept_after_release",
         {QEvent::MouseButtonPress, QEvent::MouseMove, QEvent::MouseButtonRelease},
         Target::Shared,
         true},
        {"press_alone_taken_for_a_drag", {QEvent::MouseButtonPress}, Target::Shared, true},
        {"double_click_not_taken_for_a_press", {QEvent::MouseButtonDblClick, QEvent::MouseMove}, Target::Shared, false},
        {"other_receivers_held_while_dragging", {QEvent::MouseButtonPress, QEvent::MouseMove}, Target::Other, true},
        {"class_name_compared_without_case",
         {QEvent::MouseButtonPress, QEvent::MouseMove},
         Target::SharedOtherCase,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        QObject mouseTarget;
        WebCore::SharedTimerQt shared;
        WebCore::SharedTimerQT sharedOtherCase;
        OtherTimer other;
        // A release first, so a drag left over from the previous case or test cannot hold this
        // case's timer.
        Deliver(&mouseTarget, QEvent::MouseButtonRelease);
        for (const QEvent::Type type : c.mouse)
            Deliver(&mouseTarget, type);

        TimerCounter* const receiver = c.target == Target::Shared            ? static_cast<TimerCounter*>(&shared)
                                       : c.target == Target::SharedOtherCase ? static_cast<TimerCounter*>(&sharedOtherCase)
                                                                             : static_cast<TimerCounter*>(&other);
        // A held timer makes notify return false and never reaches timerEvent, so the count is 0
        // then and 1 otherwise.
        EXPECT_EQ(c.delivered, Deliver(receiver, QEvent::Timer));
        EXPECT_EQ(c.delivered ? 1 : 0, receiver->timers);
    }
    // Ends on a release so later tests in the same application object do not start in a drag.
    QObject releaseTarget;
    Deliver(&releaseTarget, QEvent::MouseButtonRelease);
}

TEST(EventDispatchGuard, AStandardExceptionIsLoggedReportedAndRethrownUnchanged)
{
    struct Case {
        const char* fault;
        QEvent::Type type;
        std::string typeText;
    };
    // typeText is how the log spells the type: the enum name when Qt has one, otherwise the
    // number; QEvent::User is 1000, so User + 5 reads QEvent::1005.
    const Case cases[] = {
        {"event_type_key_missing", QEvent::MouseButtonPress, "QEvent::MouseButtonPress"},
        {"unnamed_event_type_not_written", static_cast<QEvent::Type>(QEvent::User + 5), "QEvent::1005"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        std::vector<const void*> tracked;
        // The hook rethrows the exception pointer to recover the object's address, recording
        // nullptr for any other type. The previous hook is kept and put back right after the call.
        const Core::TrackedExceptionHook previous = Core::SetTrackedExceptionHook([&tracked](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const TrackedError& caught) {
                tracked.push_back(&caught);
            } catch (...) {
                tracked.push_back(nullptr);
            }
        });
        TestSupport::LogCapture capture;
        ThrowingReceiver receiver;
        QEvent event(c.type);
        const void* thrown = nullptr;
        try {
            static_cast<QApplication&>(TestSupport::TheApplication()).notify(&receiver, &event);
            ADD_FAILURE() << "nothing thrown";
        } catch (const TrackedError& error) {
            thrown = &error;
            EXPECT_STREQ("handler failed", error.what());
        }
        Core::SetTrackedExceptionHook(previous);

        ASSERT_EQ(1u, tracked.size()) << "crash reporting told once";
        // Equal addresses show the hook received, and notify rethrew, the one object the handler
        // threw.
        EXPECT_EQ(thrown, tracked[0]) << "the very exception object is reported and rethrown";
        const auto errors = capture.Messages(google::GLOG_ERROR);
        ASSERT_EQ(1u, errors.size());
        const std::string& message = errors[0];
        // find returning 0 means the error message begins with this heading.
        EXPECT_EQ(0u, message.find("Exception has been caught in event processing\n\tReceiver: ")) << message;
        EXPECT_NE(std::string::npos, message.find("ThrowingReceiver\n")) << message;
        EXPECT_NE(std::string::npos, message.find("\tEvent class: QEvent. Event type: " + c.typeText + "\n")) << message;
        EXPECT_NE(std::string::npos, message.find("\tException details: ")) << message;
        EXPECT_NE(std::string::npos, message.find("handler failed")) << message;
    }
}

TEST(EventDispatchGuard, OtherExceptionsPassUntouched)
{
    int reports = 0;
    const Core::TrackedExceptionHook previous =
        Core::SetTrackedExceptionHook([&reports](std::exception_ptr) { ++reports; });
    TestSupport::LogCapture capture;
    ThrowingReceiver receiver;
    receiver.throwInt = true;
    QEvent event(QEvent::User);
    // An int is not a standard exception, so it must leave notify untouched, with no hook call and
    // no error logged.
    EXPECT_THROW(static_cast<QApplication&>(TestSupport::TheApplication()).notify(&receiver, &event), int);
    Core::SetTrackedExceptionHook(previous);

    EXPECT_EQ(0, reports);
    EXPECT_TRUE(capture.Messages(google::GLOG_ERROR).empty());
}

} // namespace

#include "NotifyTests.moc"
