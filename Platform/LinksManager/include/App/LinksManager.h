#pragma once

#include "App/ILinksManager.h"

#include <memory>

template <class T>
class NotNull;

namespace App {

class ICustomizationManager;
class ILookAndFeelManager;
class IMailSettingsManager;
class IProductSettingsManager;
class IUserSettingsManager;
class ILaunchTypeProcessor;
class IInstallerSettingsManager;

// The links manager of the configuration library, built from the components it reads. This
// stand-in keeps them but knows no addresses: GetUrl gives an empty text for every link.
class LINKS_MANAGER_EXPORT LinksManager : public ILinksManager
{
public:
    LinksManager(const NotNull<std::shared_ptr<ICustomizationManager>>& customization,
                 const NotNull<std::shared_ptr<ILookAndFeelManager>>& lookAndFeel,
                 const NotNull<std::shared_ptr<IMailSettingsManager>>& mailSettings,
                 const NotNull<std::shared_ptr<IProductSettingsManager>>& productSettings,
                 const NotNull<std::shared_ptr<IUserSettingsManager>>& userSettings,
                 const NotNull<std::shared_ptr<ILaunchTypeProcessor>>& launchType,
                 const NotNull<std::shared_ptr<IInstallerSettingsManager>>& installerSettings);
    ~LinksManager() override;

    QString GetUrl(URLKeys key) const override;
    // Opens an http, https or mailto address with the handler of its scheme; other addresses
    // are ignored.
    void OpenUrl(const QString& url) override;

private:
    struct Components;
    std::unique_ptr<Components> m_components;
};

} // namespace App
