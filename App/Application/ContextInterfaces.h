#pragma once

// The component interfaces of the top manager, declared only: the context needs no more of
// them than their names.

namespace App {
class ICustomizationManager;
class ILookAndFeelManager;
class IApplicationSettingsManager;
class IProductSettingsManager;
class IMailSettingsManager;
class IInstallerSettingsManager;
class ILaunchTypeProcessor;
class ILinksManager;
class ILifetimeManager;
class IInternetConnectionChecker;
class IUserSettingsManager;
} // namespace App

namespace ExternalStimulus {
class IGateway;
}

namespace Networking {
class IHttpClient;
}

namespace App {

// T over the thirteen interfaces, in the order of the context's observer bases.
template <template <class...> class T>
using OverTopManagerInterfaces =
    T<ICustomizationManager, ILookAndFeelManager, IApplicationSettingsManager, IProductSettingsManager,
      IMailSettingsManager, IInstallerSettingsManager, ILaunchTypeProcessor, ILinksManager, ExternalStimulus::IGateway,
      ILifetimeManager, IInternetConnectionChecker, IUserSettingsManager, Networking::IHttpClient>;

} // namespace App
