/*
 * Gives a base observer of the top manager whose handlers all do nothing, so a subclass overrides
 * only the component changes it cares about. OverTopManagerInterfaces applied to
 * TApplicationContextObservers supplies one OnComponentChanged per component interface, and this
 * class overrides every one of them with an empty body.
 */
#pragma once

#include "ApplicationExport.h"
#include "ContextInterfaces.h"
#include "TApplicationContextObservers.h"

namespace App {

// An observer of the top manager that ignores every change; override the ones of interest.
class APPLICATION_EXPORT TopManagerObserver : public OverTopManagerInterfaces<TApplicationContextObservers>
{
public:
    TopManagerObserver();
    ~TopManagerObserver() override;

    // Shortens the thirteen handler signatures below; each handler receives shared pointers, the
    // new component first and the replaced one second.
    template <class I>
    using Ptr = std::shared_ptr<I>;

    // The first argument is the component now stored and the second the one it replaced; the
    // context tests show that either may be empty, for example the previous one when a slot is set
    // for the first time.
    void OnComponentChanged(const Ptr<ICustomizationManager>&, const Ptr<ICustomizationManager>&) override {}
    void OnComponentChanged(const Ptr<ILookAndFeelManager>&, const Ptr<ILookAndFeelManager>&) override {}
    void OnComponentChanged(const Ptr<IApplicationSettingsManager>&, const Ptr<IApplicationSettingsManager>&) override {}
    void OnComponentChanged(const Ptr<IProductSettingsManager>&, const Ptr<IProductSettingsManager>&) override {}
    void OnComponentChanged(const Ptr<IMailSettingsManager>&, const Ptr<IMailSettingsManager>&) override {}
    void OnComponentChanged(const Ptr<IInstallerSettingsManager>&, const Ptr<IInstallerSettingsManager>&) override {}
    void OnComponentChanged(const Ptr<ILaunchTypeProcessor>&, const Ptr<ILaunchTypeProcessor>&) override {}
    void OnComponentChanged(const Ptr<ILinksManager>&, const Ptr<ILinksManager>&) override {}
    void OnComponentChanged(const Ptr<ExternalStimulus::IGateway>&, const Ptr<ExternalStimulus::IGateway>&) override {}
    void OnComponentChanged(const Ptr<ILifetimeManager>&, const Ptr<ILifetimeManager>&) override {}
    void OnComponentChanged(const Ptr<IInternetConnectionChecker>&, const Ptr<IInternetConnectionChecker>&) override {}
    void OnComponentChanged(const Ptr<IUserSettingsManager>&, const Ptr<IUserSettingsManager>&) override {}
    void OnComponentChanged(const Ptr<Networking::IHttpClient>&, const Ptr<Networking::IHttpClient>&) override {}
};

} // namespace App
