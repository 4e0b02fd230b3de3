/*
 * Implements the UI's receiver of core errors, its statistics relay, and the helper that picks a
 * screen for a widget. An error goes to the callback registered under its event name; an
 * unregistered one is only logged. Statistics events are passed through the publisher's Notify to
 * its handlers.
 */
#include "Kaleon/AfterErrorOpenController.h"
#include "Kaleon/CoreEventHandlerUI.h"
#include "Kaleon/CurrentScreen.h"

#include <glog/logging.h>

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace Kaleon {

AfterErrorOpenController::AfterErrorOpenController(QObject* parent) : QObject(parent) {}

AfterErrorOpenController::~AfterErrorOpenController() = default;

bool AfterErrorOpenController::HasWorkspace() const
{
    return GetWorkspaceController(false) != nullptr;
}

CoreEventHandlerUI::CoreEventHandlerUI(QWidget* parent, AfterErrorOpenController* afterErrorOpen)
    : QObject(parent), m_afterErrorOpen(afterErrorOpen)
{
}

CoreEventHandlerUI::~CoreEventHandlerUI() = default;

void CoreEventHandlerUI::Throw(const ThrowEvent& event)
{
    // A registered callback takes over the event entirely, so it is neither logged nor rethrown
    // here.
    const auto found = m_callbacks.find(event.name);
    if (found != m_callbacks.end()) {
        found->second(event);
        return;
    }
    // The exception is rethrown only to read its message. A non-std exception or a null pointer
    // leaves "unknown error".
    std::string text = "unknown error";
    try {
        if (event.exception)
            std::rethrow_exception(event.exception);
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
    }
    LOG(ERROR) << "Core error " << event.name << ": " << text;
}

Core::EventPublisher<PhotoCore::IStatisticsEventHandler>& CoreEventHandlerUI::GetStatisticsEventPublisher()
{
    return m_statistics;
}

void CoreEventHandlerUI::PublishStatisticsEvent(const std::string& name, const PhotoCore::ParamListString& params)
{
    m_statistics.Notify([&](PhotoCore::IStatisticsEventHandler* handler) { handler->OnStatisticsEvent(name, params); });
}

void CoreEventHandlerUI::SetErrorHandleCallback(const std::string& name, ErrorCallback callback)
{
    // An empty callback removes the name's entry, so Throw falls back to logging. A new callback
    // replaces any earlier one.
    if (callback)
        m_callbacks[name] = std::move(callback);
    else
        m_callbacks.erase(name);
}

void CoreEventHandlerUI::SetHasMinorUpdate(bool hasMinorUpdate)
{
    m_hasMinorUpdate = hasMinorUpdate;
}

bool CoreEventHandlerUI::HasMinorUpdate() const
{
    return m_hasMinorUpdate;
}

// The fallback order is the widget's own screen, then the screen under the cursor, then the
// primary screen. A null widget skips the first.
QScreen* GetCurrentScreen(const QWidget* widget)
{
    if (widget != nullptr && widget->screen() != nullptr)
        return widget->screen();
    if (QScreen* underCursor = QGuiApplication::screenAt(QCursor::pos()))
        return underCursor;
    return QGuiApplication::primaryScreen();
}

} // namespace Kaleon
