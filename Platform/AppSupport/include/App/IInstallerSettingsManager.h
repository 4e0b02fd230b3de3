#pragma once

#include "App/ISettingsManager.h"

namespace App {

// The settings manager of the values written by the installer, a component type of the application context.
class APP_SUPPORT_EXPORT IInstallerSettingsManager : public virtual ISettingsManager
{
public:
    ~IInstallerSettingsManager() override;
};

} // namespace App
