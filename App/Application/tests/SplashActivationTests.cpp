// The splash controller's reaction to the application turning active. The offscreen platform
// turns a process active once and never back, so this program builds its own application
// object and holds this one test only.

#include "Application.h"
#include "LifetimeManager.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QApplicationStateChangeEvent>
#include <QGuiApplication>
#include <QWidget>

namespace {

void AnnounceStateChange()
{
    QApplicationStateChangeEvent event(QGuiApplication::applicationState());
    QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
}

TEST(SplashActivation, TurningActiveBeforeTheStartHidesTheSplash)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "SplashActivationTests";
    static char* argv[] = {name, nullptr};
    const auto lifetime = std::make_shared<App::LifetimeManager>();
    App::Application app(argc, argv, lifetime, App::Application::DISABLE_APP_MUTEX);
    const auto splash = std::make_shared<TestSupport::FakeSplash>();
    app.SetSplash(splash);

    ASSERT_NE(Qt::ApplicationActive, QGuiApplication::applicationState());
    AnnounceStateChange();
    EXPECT_EQ(0, splash->hides) << "a change to a state other than active hid the splash";

    QWidget window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(TestSupport::WaitUntil([] { return QGuiApplication::applicationState() == Qt::ApplicationActive; }));
    EXPECT_EQ(1, splash->hides) << "turning active before the start did not hide the splash";

    // The filter asks the context's lifetime manager; a started one stands in for the start,
    // which would also release the controller.
    const auto started = std::make_shared<App::LifetimeManager>();
    started->start();
    app.Set<App::ILifetimeManager>(started);
    AnnounceStateChange();
    EXPECT_EQ(1, splash->hides) << "turning active after the start hid the splash";

    // The start ends the filtering at once, not only when the event loop deletes the
    // controller: a context whose lifetime manager reads as not started no longer reaches it.
    lifetime->start();
    ASSERT_EQ(2, splash->hides);
    app.Set<App::ILifetimeManager>(std::make_shared<App::LifetimeManager>());
    AnnounceStateChange();
    EXPECT_EQ(2, splash->hides) << "the controller still filtered the application's events after the start";
}

} // namespace
