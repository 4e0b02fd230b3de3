#pragma once

#include "AppSupportExport.h"

namespace App {

// Checks the internet connection; as far as the application context knows it, a component type.
class APP_SUPPORT_EXPORT IInternetConnectionChecker
{
public:
    virtual ~IInternetConnectionChecker();
};

} // namespace App
