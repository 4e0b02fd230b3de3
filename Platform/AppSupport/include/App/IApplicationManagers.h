#pragma once

#include "AppSupportExport.h"

#include <memory>

namespace App {

class IApplicationSettingsManager;
class ICustomizationManager;

// The managers of a program's application object, as the libraries below the framework see
// them: they find the interface on QCoreApplication::instance() without knowing the framework.
class APP_SUPPORT_EXPORT IApplicationManagers
{
public:
    virtual ~IApplicationManagers();
    virtual std::shared_ptr<ICustomizationManager> GetCustomizationManager() const = 0;
    virtual std::shared_ptr<IApplicationSettingsManager> GetSettingsManager() const = 0;
};

} // namespace App
