#pragma once

#include "App/ISettingsManager.h"

namespace App {

// The settings manager of the user-scope settings, a component type of the application context.
class APP_SUPPORT_EXPORT IUserSettingsManager : public virtual ISettingsManager
{
public:
    ~IUserSettingsManager() override;
};

} // namespace App
