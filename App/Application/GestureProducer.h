#pragma once

#include "Gesture.h"

#include <memory>

namespace App {

// Decodes the two native gesture messages. At a gesture's notification it routes the touch point
// to a consumer and tells the system which gestures that consumer wants; the consumer then gets
// every gesture message until the next notification (or until it is deleted, when it is a
// QObject). Not copyable.
class APPLICATION_EXPORT Gesture::Producer
{
public:
    Producer();
    virtual ~Producer();
    Producer(const Producer&) = delete;
    Producer& operator=(const Producer&) = delete;

    // The consumer for a gesture starting at gesture.globalPos; none by default.
    virtual Consumer* Route(const Gesture& gesture);

protected:
    // The window handle and parameters of a gesture message: true when it was decoded, passed to
    // the current consumer and its information handle closed.
    bool OnGesture(void* window, void* wParam, void* lParam);
    // The same for a gesture notification, whose lParam points to the notification record; always
    // false, so the notification goes on to default processing.
    bool OnGestureNotify(void* window, void* wParam, void* lParam);

private:
    struct Data;
    std::unique_ptr<Data> m_data;
};

} // namespace App
