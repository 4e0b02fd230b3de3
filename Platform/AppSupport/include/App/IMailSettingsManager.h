#pragma once

#include "App/ISettingsManager.h"

namespace App {

// The settings manager of the e-mail collection settings, a component type of the application context.
class APP_SUPPORT_EXPORT IMailSettingsManager : public virtual ISettingsManager
{
public:
    ~IMailSettingsManager() override;
};

} // namespace App
