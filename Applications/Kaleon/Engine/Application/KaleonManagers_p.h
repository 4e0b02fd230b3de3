#pragma once

// The editor's own look-and-feel and lifetime managers, made by its application object.

#include "LifetimeManager.h"
#include "LookAndFeelManager.h"

#include "App/IProductSettingsManager.h"

#include <memory>
#include <string>

namespace Kaleon {

// The look-and-feel manager that keeps the user's theme and language in the product settings.
// The editor cannot switch its language while it runs: a new language is stored and takes
// effect after a restart that the user agrees to.
class KaleonLookAndFeelManager : public App::LookAndFeelManager
{
public:
    KaleonLookAndFeelManager(const ioPath& root, const std::string& titleFileName,
                             const std::list<std::string>& catalogueModules,
                             std::shared_ptr<App::IProductSettingsManager> productSettings,
                             std::shared_ptr<App::ILifetimeManager> lifetime);
    ~KaleonLookAndFeelManager() override;

    // Applies locale without a question (the base switch), then the theme through SetTheme.
    void Initialize(const std::string& locale, const std::string& theme) override;
    // For a locale other than the current one, asks whether to restart: on "Restart" the
    // locale is stored and the lifetime manager restarts the program without a further
    // question; otherwise nothing happens. The running language never changes.
    void SetLocale(const std::string& locale) override;
    // Switches the theme and stores it.
    void SetTheme(const std::string& theme) override;

private:
    std::shared_ptr<App::IProductSettingsManager> m_productSettings;
    std::shared_ptr<App::ILifetimeManager> m_lifetime;
};

// The lifetime manager whose every restart shows the editor's own icon.
class KaleonLifetimeManager : public App::LifetimeManager
{
public:
    // The icon of every restart the editor asks for.
    static const std::string RESTART_ICON;

    ~KaleonLifetimeManager() override;
    // iconPath is ignored: the restart shows RESTART_ICON.
    bool tryToRestart(App::WorkingMode mode, const std::string& iconPath, std::string arguments) override;
};

} // namespace Kaleon
