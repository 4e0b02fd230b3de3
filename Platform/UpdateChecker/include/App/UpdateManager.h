#pragma once

#include "Core/Version.h"

#include <list>
#include <memory>
#include <string>

#define UPDATE_CHECKER_EXPORT __attribute__((visibility("default")))

class QObject;

namespace ExternalStimulus {
class IGateway;
}

namespace App {

class ICustomizationManager;
class IInternetConnectionChecker;
class ILinksManager;
class ILookAndFeelManager;
class IProductSettingsManager;

// Told how an update check ended; called on the GUI thread.
class UPDATE_CHECKER_EXPORT IUpdateManagerObserver
{
public:
    virtual ~IUpdateManagerObserver();
    virtual void OnUpdateAvailable(const Core::Version& running, const Core::Version& offered) = 0;
    virtual void OnUpdateNotAvailable() = 0;
    virtual void OnCheckStarted() = 0;
    virtual void OnCheckFailed() = 0;
    virtual void OnOffline() = 0;
    virtual void OnCheckSkipped() = 0;
};

namespace WebConfig {

// Where the update feed is.
class UPDATE_CHECKER_EXPORT IUpdateCheckerResolver
{
public:
    virtual ~IUpdateCheckerResolver();
    // False turns checks off.
    virtual bool IsEnabled() const = 0;
    // The feed's address, UTF-8; empty for none.
    virtual std::string GetFeedUrl() const = 0;
};

} // namespace WebConfig

// The update checker. It only reports versions: it never downloads or runs an installer.
class UPDATE_CHECKER_EXPORT UpdateManager
{
public:
    // The name under which an automatic check is proposed to the gateway.
    static const std::string AUTO_UPDATE_ACTION;

    // A check request. The check belongs to parent: without a parent, or once it is destroyed,
    // no answer is fetched or reported. Observers must outlive the parent.
    struct UPDATE_CHECKER_EXPORT Initializer
    {
        explicit Initializer(QObject* parent);
        ~Initializer();

        QObject* parent;
        int kind = 0;  // 0 asked for by the user, 1 automatic
        std::shared_ptr<ExternalStimulus::IGateway> gateway;
        std::shared_ptr<ICustomizationManager> customization;
        std::shared_ptr<ILinksManager> links;
        std::shared_ptr<ILookAndFeelManager> lookAndFeel;
        std::shared_ptr<IProductSettingsManager> productSettings;
        std::shared_ptr<IInternetConnectionChecker> connectionChecker;
        std::shared_ptr<WebConfig::IUpdateCheckerResolver> resolver;
        std::list<IUpdateManagerObserver*> observers;
    };

    // A user's check runs at once; an automatic one is proposed to the request's gateway as
    // AUTO_UPDATE_ACTION, which decides when it runs (at once without a gateway). A check reads
    // the feed only over https, and only when the connection checker reports a connection; the
    // feed's first line is the offered version ("major.minor.third"), compared with the
    // customisation's product version.
    static void CheckForUpdates(const Initializer& initializer);
};

} // namespace App
