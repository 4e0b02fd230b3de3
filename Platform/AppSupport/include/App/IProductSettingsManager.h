#pragma once

#include "App/ISettingsManager.h"

namespace App {

// The settings manager of the product settings, a component type of the application context.
class APP_SUPPORT_EXPORT IProductSettingsManager : public virtual ISettingsManager
{
public:
    ~IProductSettingsManager() override;
};

} // namespace App
