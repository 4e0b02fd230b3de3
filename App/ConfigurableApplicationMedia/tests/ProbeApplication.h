#pragma once

// The smallest applications on the configurable layers: the media layer with the core started
// here, and a links manager over the context's components (the base links hook stores none).

#include "ConfigurableApplicationMedia.h"
#include "NotNull.h"

#include "App/CustomizationManager.h"
#include "App/LinksManager.h"

#include <memory>

namespace TestSupport {

class WithLinks : public App::ConfigurableApplicationMedia
{
public:
    WithLinks(int& argc, char** argv) : App::ConfigurableApplicationMedia(argc, argv, false, nullptr) {}

protected:
    void configureLinks() override
    {
        App::ConfigurableApplicationMedia::configureLinks();
        SetLinksManager(std::make_shared<App::LinksManager>(
            Get<App::ICustomizationManager>(), Get<App::ILookAndFeelManager>(), Get<App::IMailSettingsManager>(),
            Get<App::IProductSettingsManager>(), Get<App::IUserSettingsManager>(), Get<App::ILaunchTypeProcessor>(),
            Get<App::IInstallerSettingsManager>()));
    }
};

// Configured by its constructor, as the editor's application is, with the built-in
// customisation.
class ProbeApplication final : public WithLinks
{
public:
    ProbeApplication(int& argc, char** argv) : WithLinks(argc, argv)
    {
        configureApplication(prepareCustomizationManager(std::make_shared<App::CustomizationManager>(
                                 "KaleonProbeCustomization.ini", App::ICustomizationManager::ApplicationType::Editor)),
                             {"Application"}, "");
    }
};

} // namespace TestSupport
