/*
 * Connects the producer to Qt. nativeEvent filters Windows messages by event type and hands the
 * gesture and notification messages to the producer. Route picks the consumer by walking up from
 * the widget under the touch point.
 */
#include "GestureRouter.h"

#include "GestureConsumer.h"
#include "GestureNativeApi_p.h"

#include <QApplication>
#include <QWidget>

namespace App {

namespace N = GestureNative;

Gesture::Router::Router(QObject* parent) : QObject(parent) {}

Gesture::Router::~Router() = default;

bool Gesture::Router::nativeEvent(const QByteArray& eventType, void* message, long* result)
{
    // Anything but a Windows MSG (an xcb event on Linux) has another layout: never read it as one.
    if (eventType != N::WINDOWS_GENERIC_MSG && eventType != N::WINDOWS_DISPATCHER_MSG)
        return false;
    const auto* msg = static_cast<const N::Message*>(message);
    auto* wParam = reinterpret_cast<void*>(msg->wParam);
    auto* lParam = reinterpret_cast<void*>(msg->lParam);
    switch (msg->message) {
    case N::WM_GESTURE:
        // For a child window, the message goes to default processing and its result is returned as
        // handled, so the producer decodes gestures only for windows without a parent.
        if (N::CurrentApi().GetParent(msg->hwnd) != nullptr) {
            // The system passes the gesture on to the parent window.
            *result = static_cast<long>(N::CurrentApi().DefWindowProcW(msg->hwnd, msg->message, msg->wParam,
                                                                       msg->lParam));
            return true;
        }
        if (OnGesture(msg->hwnd, wParam, lParam)) {
            *result = 0;
            return true;
        }
        return false;
    case N::WM_GESTURENOTIFY:
        if (OnGestureNotify(msg->hwnd, wParam, lParam)) {
            *result = 0;
            return true;
        }
        return false;
    default:
        return false;
    }
}

Gesture::Consumer* Gesture::Router::Route(const Gesture& gesture)
{
    // Starts at the widget under the point (none outside the application's windows) and tests only
    // children, in children() order, one level per parent.
    for (QWidget* widget = QApplication::widgetAt(gesture.globalPos); widget != nullptr;
         widget = widget->parentWidget()) {
        for (QObject* child : widget->children()) {
            if (auto* consumer = dynamic_cast<Consumer*>(child))
                return consumer;
        }
    }
    return nullptr;
}

} // namespace App
