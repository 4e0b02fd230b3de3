#pragma once

#include "App/ISettingsManager.h"

namespace App {

// The settings manager of the per-user application settings, a component type of the application context.
class APP_SUPPORT_EXPORT IApplicationSettingsManager : public virtual ISettingsManager
{
public:
    ~IApplicationSettingsManager() override;
};

} // namespace App
