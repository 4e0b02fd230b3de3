/*
 * Turns the one-override-per-interface shape of a top-manager observer into calls of a single
 * member template on Derived, in the curiously recurring template pattern. The base comes from
 * OverTopManagerInterfaces applied to TApplicationContextObservers, giving one pure virtual
 * OnComponentChanged per interface. Each override here hands its pair of pointers, unchanged, to
 * Forward. Forward casts this to Derived and calls OnChanged with the interface as the explicit
 * template argument.
 */
#pragma once

#include "ContextInterfaces.h"
#include "TApplicationContextObservers.h"

#include <memory>

namespace App {

// An observer of the top manager that hands every change, whatever its interface, to one
// member template of Derived:
//   template <class I> void OnChanged(const std::shared_ptr<I>& current, const std::shared_ptr<I>& previous);
template <class Derived>
class TemplateTopManagerObserver : public OverTopManagerInterfaces<TApplicationContextObservers>
{
public:
    // Only shortens the signatures below.
    template <class I>
    using Ptr = std::shared_ptr<I>;

    // Every interface of the base list needs a line here; an interface without a matching override
    // leaves this class, and so Derived, abstract.
    void OnComponentChanged(const Ptr<ICustomizationManager>& c, const Ptr<ICustomizationManager>& p) override { Forward(c, p); }
    void OnComponentChanged(const Ptr<ILookAndFeelManager>& c, const Ptr<ILookAndFeelManager>& p) override { Forward(c, p); }
    void OnComponentChanged(const Ptr<IApplicationSettingsManager>& c, const Ptr<IApplicationSettingsManager>& p) override { Forward(c, p); }
    void OnComponentChanged(const Ptr<IProductSettingsManager>& c, const Ptr<IProductSettingsManager>& p) override { Forward(c, p); }
    void OnComponentChanged(const Ptr<IMailSettingsManager>& c, const Ptr<IMailSettingsManager>& p) override { Forward(c, p); }
    void OnComponentChanged(const Ptr<IInstallerSettingsManager>& c, const Ptr<IInstallerSettingsManager>& p) override { Forward(c, p); }
    void OnComponentChanged(const Ptr<ILaunchTypeProcessor>& c, const Ptr<ILaunchTypeProcessor>& p) override { Forward(c, p); }
    void OnComponentChanged(const Ptr<ILinksManager>& c, const Ptr<ILinksManager>& p) override { Forward(c, p); }
    void OnComponentChanged(const Ptr<ExternalStimulus::IGateway>& c, const Ptr<ExternalStimulus::IGateway>& p) override { Forward(c, p); }
    void OnComponentChanged(const Ptr<ILifetimeManager>& c, const Ptr<ILifetimeManager>& p) override { Forward(c, p); }
    void OnComponentChanged(const Ptr<IInternetConnectionChecker>& c, const Ptr<IInternetConnectionChecker>& p) override { Forward(c, p); }
    void OnComponentChanged(const Ptr<IUserSettingsManager>& c, const Ptr<IUserSettingsManager>& p) override { Forward(c, p); }
    void OnComponentChanged(const Ptr<Networking::IHttpClient>& c, const Ptr<Networking::IHttpClient>& p) override { Forward(c, p); }

private:
    template <class I>
    void Forward(const Ptr<I>& current, const Ptr<I>& previous)
    {
        // The template keyword is required because OnChanged is a member template of a dependent
        // type. The cast is valid only when Derived really derives from this class. Derived's
        // OnChanged must also be reachable from here, either public or by friendship.
        static_cast<Derived*>(this)->template OnChanged<I>(current, previous);
    }
};

} // namespace App
