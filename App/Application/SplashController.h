#pragma once

#include <QObject>

#include <memory>

namespace App {

class Application;
class ILifetimeManager;
class ISplash;

// Hides the splash when the lifetime manager starts, or earlier, whenever the application turns
// active before that. A child of the application object and its event filter; never consumes
// an event. Private to the framework.
class SplashController : public QObject
{
public:
    SplashController(Application* application, const std::shared_ptr<ILifetimeManager>& lifetime,
                     const std::shared_ptr<ISplash>& splash);
    ~SplashController() override;

    std::shared_ptr<ISplash> GetSplash() const;
    void SetSplash(const std::shared_ptr<ISplash>& splash);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Application* m_application;
    std::shared_ptr<ISplash> m_splash;
};

} // namespace App
