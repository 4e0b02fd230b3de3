#pragma once

#include "App/SettingsManager.h"

#include <memory>

namespace App {

class ICustomizationManager;

// The five settings managers of the context, each an INI file named by its settings identifier
// in the user's configuration folder (QStandardPaths::AppConfigLocation). Characters other than
// letters, digits, ".", "-" and "_" in an identifier become "_", so an identifier cannot leave
// that folder.
class APP_SUPPORT_EXPORT ApplicationSettingsManager : public SettingsManager
{
public:
    explicit ApplicationSettingsManager(const std::shared_ptr<ICustomizationManager>& customization);
    ~ApplicationSettingsManager() override;
};

class APP_SUPPORT_EXPORT ProductSettingsManager : public SettingsManager
{
public:
    ProductSettingsManager(const std::shared_ptr<ICustomizationManager>& customization,
                           const std::shared_ptr<IApplicationSettingsManager>& applicationSettings);
    ~ProductSettingsManager() override;
};

class APP_SUPPORT_EXPORT UserSettingsManager : public SettingsManager
{
public:
    UserSettingsManager(const std::shared_ptr<ICustomizationManager>& customization,
                        const std::shared_ptr<IProductSettingsManager>& productSettings);
    ~UserSettingsManager() override;
};

class APP_SUPPORT_EXPORT MailSettingsManager : public SettingsManager
{
public:
    MailSettingsManager();
    ~MailSettingsManager() override;
};

// Nothing installs the program on Linux, so these values stay as the program writes them.
class APP_SUPPORT_EXPORT InstallerSettingsManager : public SettingsManager
{
public:
    explicit InstallerSettingsManager(const std::shared_ptr<ICustomizationManager>& customization);
    ~InstallerSettingsManager() override;
};

// The INI file of a settings identifier.
APP_SUPPORT_EXPORT QString SettingsFile(const std::string& settingsId);

} // namespace App
