/*
 * Creates the gesture router on the first native event, exactly once even when events arrive on
 * several threads, then forwards every event and its result pointer to it.
 */
#include "NativeEventFilter.h"

#include "GestureRouter.h"

namespace App {

NativeEventFilter::NativeEventFilter(QObject* parent) : QObject(parent) {}

NativeEventFilter::~NativeEventFilter() = default;

bool NativeEventFilter::nativeEventFilter(const QByteArray& eventType, void* message, long* result)
{
    std::call_once(m_routerCreated, [this] { m_router = new Gesture::Router(this); });
    return m_router->nativeEvent(eventType, message, result);
}

} // namespace App
