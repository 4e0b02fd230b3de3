#pragma once

#include "ConfigurableApplicationMedia.h"
#include "ExtensionManager.h"

#include "Extensions/ApplicationRegistryUpdater.h"
#include "Extensions/AutoUpdateRequester.h"
#include "Extensions/EmailCollector.h"
#include "Extensions/InstallerUpdater.h"
#include "Extensions/PreferredBrowser.h"
#include "Extensions/Tyfi.h"

#include "Tracking/Trackers.h"

#include <boost/intrusive_ptr.hpp>

#include <memory>

namespace App {
class WidgetControlsParser;
}

namespace Tracking {
class ComponentSetterTracker;
}

namespace Kaleon {

class CustomizationKaleon;
class PictureReadAhead;
class StatisticsEventHandler;

// The editor's start-time extensions, started in this order.
using EditorExtensions = App::ExtensionManager<
    App::Helpers::Creator<App::PreferredBrowser, App::ILookAndFeelManager, App::IProductSettingsManager,
                          App::IInstallerSettingsManager>,
    App::Helpers::Creator<App::ApplicationRegistryUpdater, App::IProductSettingsManager>,
    App::Helpers::Creator<App::InstallerUpdater, App::IProductSettingsManager>,
    App::Helpers::Creator<App::EmailCollector, App::ICustomizationManager, App::ILinksManager,
                          App::IMailSettingsManager, App::ILaunchTypeProcessor, ExternalStimulus::IGateway,
                          Networking::IHttpClient>,
    App::Helpers::Creator<App::Tyfi, App::ICustomizationManager, App::ILinksManager, App::IInstallerSettingsManager,
                          App::IProductSettingsManager, App::ILaunchTypeProcessor, ExternalStimulus::IGateway>,
    App::Helpers::Creator<App::AutoUpdateRequester, App::ICustomizationManager, App::IProductSettingsManager>>;

// The editor's application object, made once by the program's entry. Its constructor fills the
// context with the editor's managers (its customisation from "KaleonCustomSettingsFotrix.ini"
// beside the program, its look-and-feel and lifetime managers, the links manager, the action
// parser and the usage tracking), starts the media core with the editor's codec white list and
// makes the start-time extensions, which start with the lifetime manager after the diagnostic
// tests and the application's own start. Exceptions of any step leave the constructor.
// GUI thread only.
class Application : public App::ConfigurableApplicationMedia
{
    Q_OBJECT

public:
    Application(int& argc, char** argv);
    ~Application() override;

    // The parser of widget controls (buttons) that the running application's accessors use.
    App::WidgetControlsParser* GetWidgetControlsParser() const;
    // The usage statistics the workspace reports to; empty (and an error logged) when the
    // tracking step made no editor wrapper.
    std::shared_ptr<StatisticsEventHandler> GetStatisticsEventHandler() const;
    // The start-time extensions, for those who read one of them.
    const EditorExtensions& GetExtensionManager() const;

    // "use-qt-file-dialogs" (any value) chooses Qt's own file dialogs; then the media layer's
    // own start.
    void onStart() override;

    // Stops the read-ahead of the command line's photo, as the destructor would: a worker still
    // blocked in the file system after the end's bound is left to StrayWorkers.
    void EndReadAhead();

signals:
    // The automatic-update requester asks for a check; emitted synchronously.
    void AutoUpdateCheckRequested();

protected:
    // The base managers, then whether this run is the first of its product version.
    void configureSettingsManagers() override;
    void configureSplash() override;
    // The editor's look-and-feel manager, its style sheets through the style-sheet preprocessor.
    void configureLookAndFeel(const std::list<std::string>& catalogueModules, const std::string& themeOverride) override;
    // The links manager over seven components of the context; throws std::logic_error "NotNull
    // can not initialized by null" when one is missing.
    void configureLinks() override;
    // The platform, look-and-feel, hot-key and links handlers; a locale chosen through the
    // look-and-feel handler is the look-and-feel manager's to store.
    void configureParsers() override;
    // The base session tracker, then the editor's usage-tracker wrapper.
    void configureTracking() override;

private:
    // Starts the media core with one codec implementation allowed and waits for it.
    static void InitializeCore();

    App::WidgetControlsParser* m_widgetControlsParser = nullptr;
    boost::intrusive_ptr<Tracking::IApplicationTrackerWrapper> m_applicationTrackerWrapper;
    std::shared_ptr<App::ILinksManager> m_linksManager;
    std::shared_ptr<CustomizationKaleon> m_customization;
    std::shared_ptr<Tracking::ComponentSetterTracker> m_componentSetterTracker;
    EditorExtensions m_extensionManager;
    // The photo of the command line, decoded while the editor sets itself up.
    std::unique_ptr<PictureReadAhead> m_inputReadAhead;
};

} // namespace Kaleon
