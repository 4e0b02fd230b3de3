#pragma once

#include "Extensions/Extension.h"

#include <functional>
#include <memory>

namespace ExternalStimulus {
class IGateway;
}

namespace App {

class ICustomizationManager;
class IInstallerSettingsManager;
class ILaunchTypeProcessor;
class ILinksManager;
class IProductSettingsManager;

// Opens the thank-you page after an installation: once a window of the application is on the
// screen, it proposes "THANK_FOR_INSTALL" to the gateway (or opens at once without one) and
// opens THANK_FOR_INSTALL_URL (launch type 1) or THANK_FOR_REINSTALL_URL, with "&did=" and
// the distribution code of the installer's file name appended when it has one. The page is
// due when the launch type is not 4, the customisation names a page kind and the product
// setting "BUNDLE_NAME" is empty; only the kind "thankyou" has an address. GUI thread.
class APPLICATION_EXPORT Tyfi : public Extension
{
public:
    // Throws std::logic_error "NotNull can not initialized by null" for an empty component but
    // the gateway.
    Tyfi(const std::shared_ptr<ICustomizationManager>& customization, const std::shared_ptr<ILinksManager>& links,
         const std::shared_ptr<IInstallerSettingsManager>& installerSettings,
         const std::shared_ptr<IProductSettingsManager>& productSettings,
         const std::shared_ptr<ILaunchTypeProcessor>& launchType,
         const std::shared_ptr<ExternalStimulus::IGateway>& gateway);
    // Stops a waiting still under way; nothing of it reaches the destroyed extension.
    ~Tyfi() override;

    void onStart() override;
    // From now on checker alone says whether the page is due, also for a page about to open;
    // an empty function restores the built-in decision.
    void setCustomNeedOpenChecker(const std::function<bool()>& checker);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace App
