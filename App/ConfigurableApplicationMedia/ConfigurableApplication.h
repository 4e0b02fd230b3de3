#pragma once

#include "Application.h"
#include "Testing/Testing.h"

#include <QPointer>

#include <list>
#include <memory>
#include <string>

namespace QA {
class QASupport;
}

namespace App {

class ActionParser;
class LinksActionHandler;
class LookAndFeelManager;

// The application object of a configurable program: it fills the context with the shared
// services in one fixed series of virtual configure hooks, which a derived application replaces
// or extends one at a time (an override may call the base hook). It owns the registry of
// diagnostic options, with the testers' options (QA::QASupport) registered at construction, and
// the action parser that configureParsers makes.
//
// The most-derived constructor calls configureApplication once, after every base constructor
// has run, so that the hooks reach its overrides. GUI thread only.
class ConfigurableApplication : public Application
{
    Q_OBJECT

public:
    // An empty lifetimeManager is replaced by a default App::LifetimeManager.
    ConfigurableApplication(int& argc, char** argv, const std::shared_ptr<ILifetimeManager>& lifetimeManager);
    ~ConfigurableApplication() override;

    // The manager to give configureApplication: this one, or the testers' customisation over it
    // when "test-customization-config" named a file.
    std::shared_ptr<ICustomizationManager>
    prepareCustomizationManager(const std::shared_ptr<ICustomizationManager>& customization);
    // Null before configureParsers.
    ActionParser* actionParser() const;
    // The registry of the diagnostic options, for those who must know them too.
    const Testing& testing() const;

protected:
    // Starts logging, stores customization unless the context holds a customisation manager
    // already, always installs a new ExternalStimulus::Gateway, then runs the hooks: checker,
    // HTTP client, settings managers, launch type, splash, look and feel, links, parsers,
    // tracking, testing, and the checker again. An exception of a hook leaves at once.
    virtual void configureApplication(std::shared_ptr<ICustomizationManager> customization,
                                      const std::list<std::string>& catalogueModules, const std::string& themeOverride);
    // The application, product, user, mail and installer settings managers; one object serves
    // application and product settings when the product's settings identifier is empty or the
    // application's.
    virtual void configureSettingsManagers();
    // The animated start-up splash.
    virtual void configureSplash();
    // The look-and-feel manager over the themes and translations beside the program, with the
    // stored locale and theme (themeOverride, when set, wins over the stored theme; a theme the
    // manager does not list gives way to its first), both written back; then the united style
    // sheet and the palette.
    virtual void configureLookAndFeel(const std::list<std::string>& catalogueModules, const std::string& themeOverride);
    // Nothing here: a derived application stores its links manager, which the parsers and the
    // testing hook need.
    virtual void configureLinks();
    // The action parser with the platform, look-and-feel, hot-key and links handlers.
    virtual void configureParsers();
    virtual void configureLaunchTypeProcessor();
    // The process-wide session tracker, removed again by the destructor.
    virtual void configureTracking();
    // The diagnostic options that need the customisation, look-and-feel and links managers.
    virtual void configureTesting();
    // A checker looking every 5 s unless the context holds one; either way through the testers'
    // wrapping before it is stored.
    virtual void configureInternetConnectionChecker();
    // A plain client behind the system-proxy adapter and the adapter adding the customisation's
    // user-agent header.
    virtual void configureHttpClient();

    // The part of configureLookAndFeel after the manager is made, for a derived hook that makes
    // its own: the stored locale and the chosen theme go to lookAndFeel, which enters the
    // context; both are written back, and the application takes the united style sheet and the
    // palette.
    void installLookAndFeel(const std::shared_ptr<LookAndFeelManager>& lookAndFeel, const std::string& themeOverride);
    // For a derived parsers hook: the parser actionParser() gives from now on.
    void setActionParser(ActionParser* parser);
    // A links handler, without a parent, that opens through the context's links manager and
    // resolves a link tag through the links manager the context holds at each call.
    LinksActionHandler* createLinksHandler();

private:
    QPointer<ActionParser> m_actionParser;
    Testing m_testing;
    std::shared_ptr<QA::QASupport> m_qaSupport;
};

} // namespace App
