// The editor's overrides of the configure hooks; the configure step runs them in its fixed order.

#include "KaleonApplication.h"

#include "AnimatedSplash.h"
#include "ComponentSetterTracker.h"
#include "CustomizationKaleon.h"
#include "KaleonConstants.h"
#include "KaleonManagers_p.h"
#include "LinksProxy.h"
#include "ProductStyle.h"

#include "App/ActionHandlers.h"
#include "App/ActionParser.h"
#include "App/ICustomizationManager.h"
#include "App/IProductSettingsManager.h"
#include "App/LinksManager.h"
#include "Core/AppLocations.h"
#include "Kaleon/ApplicationTrackerWrapper.h"
#include "QssPreprocessor.h"

namespace Kaleon {

// The base step runs first and provides the product settings manager read below.
void Application::configureSettingsManagers()
{
    App::ConfigurableApplicationMedia::configureSettingsManagers();
    // The context's customisation may be the testers' one around m_customization: its version
    // counts, and the flag goes to the editor's own.
    const Core::Version product = Get<App::ICustomizationManager>()->GetProductVersion();
    const std::string stored = Get<App::IProductSettingsManager>()->GetString(VERSION_KEY, std::string());
    // A stored "4-0" against a product major of 5 marks a first start; a stored version with the
    // same major does not.
    m_customization->SetFirstStartOfVersion(CustomizationKaleon::StartsNewVersion(stored, product));
}

void Application::configureSplash() { SetSplash(std::make_shared<App::AnimatedSplash>(0, 0, 0, 0)); }

void Application::configureLookAndFeel(const std::list<std::string>& catalogueModules, const std::string& themeOverride)
{
    // The product settings and lifetime managers must already be in the context, since both are
    // read here.
    const auto lookAndFeel = std::make_shared<KaleonLookAndFeelManager>(
        Core::AppLocations::GetLocations()->GetAppRoot(), THEME_TITLE_FILE, catalogueModules,
        Get<App::IProductSettingsManager>(), Get<App::ILifetimeManager>());
    lookAndFeel->SetQssPreprocessor(std::make_shared<QssPreprocessor>());
    LoadProductStyle();
    // The look-and-feel manager gets its preprocessor before it is installed, so every style sheet
    // it produces passes through it.
    installLookAndFeel(lookAndFeel, themeOverride);
}

void Application::configureLinks()
{
    // The concrete manager stays in m_linksManager, while the context receives a LinksProxy over
    // it.
    m_linksManager = std::make_shared<App::LinksManager>(
        Get<App::ICustomizationManager>(), Get<App::ILookAndFeelManager>(), Get<App::IMailSettingsManager>(),
        Get<App::IProductSettingsManager>(), Get<App::IUserSettingsManager>(), Get<App::ILaunchTypeProcessor>(),
        Get<App::IInstallerSettingsManager>());
    SetLinksManager(std::make_shared<LinksProxy>(m_linksManager));
}

void Application::configureParsers()
{
    auto* parser = new App::ActionParser(this);
    // The parser is set before handlers are added; the constructor later walks its handlers to
    // find hot-key editors.
    setActionParser(parser);
    parser->addHandler(new App::PlatformActionHandler(nullptr));
    // The look-and-feel manager must already be in the context, since the handler is given it
    // here.
    parser->addHandler(new App::LookAndFeelActionHandler(Get<App::ILookAndFeelManager>(), nullptr));
    parser->addHandler(new App::HotkeyActionHandler(this));
    parser->addHandler(createLinksHandler());
}

void Application::configureTracking()
{
    App::ConfigurableApplicationMedia::configureTracking();
    // The wrapper reports through the tracker holder made in the constructor's initialiser list,
    // after the base tracking step.
    m_applicationTrackerWrapper = ApplicationTrackerWrapper::Create(m_componentSetterTracker.get());
    // Hands the wrapper to the factory, whose application tracker InitializeCore later passes to
    // the core.
    Tracking::ApplicationTrackerFactory::createApplicationTrackerWrapper(m_applicationTrackerWrapper);
}

} // namespace Kaleon
