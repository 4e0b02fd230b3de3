#include "Application.h"

#include "Core/TrackCurrentException.h"

#include <QEvent>
#include <QMetaEnum>

#include <boost/core/demangle.hpp>
#include <boost/exception/diagnostic_information.hpp>

#include <glog/logging.h>

#include <atomic>
#include <cstring>
#include <sstream>
#include <typeinfo>

namespace App {

namespace {

// Shared by every receiver: the mouse is down, and it has moved since. Atomic because notify
// also runs on worker threads, whose timer events read them while the GUI thread writes them.
std::atomic<bool> s_mouseButtonDown{false};
std::atomic<bool> s_mouseDragging{false};

const char* const kWebEngineSharedTimer = "WebCore::SharedTimerQt";

std::string EventTypeKey(QEvent::Type type)
{
    const char* key = QMetaEnum::fromType<QEvent::Type>().valueToKey(type);
    // Application-defined types have no key: their number stands in.
    return key != nullptr ? key : std::to_string(static_cast<int>(type));
}

} // namespace

bool Application::notify(QObject* receiver, QEvent* event)
{
    const QEvent::Type type = event->type();
    constexpr auto relaxed = std::memory_order_relaxed;
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        s_mouseButtonDown.store(true, relaxed);
    } else if (type == QEvent::MouseButtonRelease) {
        s_mouseDragging.store(false, relaxed);
        s_mouseButtonDown.store(false, relaxed);
    } else if (type == QEvent::MouseMove) {
        if (s_mouseButtonDown.load(relaxed))
            s_mouseDragging.store(true, relaxed);
    } else if (type == QEvent::Timer) {
        // The web engine's shared timer starves the drag when it runs while dragging.
        if (s_mouseDragging.load(relaxed) && receiver != nullptr
            && std::strcmp(receiver->metaObject()->className(), kWebEngineSharedTimer) == 0)
            return false;
    }

    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& exception) {
        std::ostringstream message;
        message << "Exception has been caught in event processing\n"
                << "\tReceiver: " << (receiver != nullptr ? boost::core::demangle(typeid(*receiver).name()) : "<NULL>")
                << "\n"
                << "\tEvent class: " << boost::core::demangle(typeid(*event).name())
                << ". Event type: QEvent::" << EventTypeKey(type) << "\n"
                << "\tException details: " << boost::diagnostic_information(exception, true);
        LOG(ERROR) << message.str();
        Core::TrackCurrentException();
        throw;
    }
}

} // namespace App
