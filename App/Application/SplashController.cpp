/*
 * Hides the splash at one of two moments: when the application turns active before the lifetime
 * manager has started, seen through this event filter, or when the start callback runs, which also
 * removes the filter. SetSplash can replace or clear the splash; with a null splash, both paths
 * skip hiding.
 */
#include "SplashController.h"

#include "Application.h"
#include "ILifetimeManager.h"
#include "ISplash.h"

#include <QEvent>
#include <QGuiApplication>

namespace App {

SplashController::SplashController(Application* application, const std::shared_ptr<ILifetimeManager>& lifetime,
                                   const std::shared_ptr<ISplash>& splash)
    : QObject(application), m_application(application), m_splash(splash)
{
    application->installEventFilter(this);
    lifetime->addOnStartCallback([this] {
        if (m_splash)
            m_splash->Hide();
        // The framework deletes the controller later, from the event loop; until then it has
        // nothing left to watch for.
        m_application->removeEventFilter(this);
    });
}

SplashController::~SplashController() = default;

std::shared_ptr<ISplash> SplashController::GetSplash() const { return m_splash; }

void SplashController::SetSplash(const std::shared_ptr<ISplash>& splash) { m_splash = splash; }

bool SplashController::eventFilter(QObject* watched, QEvent* event)
{
    if (m_splash && event->type() == QEvent::ApplicationStateChange) {
        const std::shared_ptr<ILifetimeManager> lifetime = m_application->Get<ILifetimeManager>();
        // isStarted keeps the filter from hiding the splash again after the start; a missing
        // lifetime service also skips the hiding.
        if (lifetime && !lifetime->isStarted() && QGuiApplication::applicationState() == Qt::ApplicationActive)
            m_splash->Hide();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace App
