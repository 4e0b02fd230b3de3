#pragma once

#include "AppSupportExport.h"

#include <cstdint>

namespace App {

// Checks the internet connection; a component type of the application context.
class APP_SUPPORT_EXPORT IInternetConnectionChecker
{
public:
    virtual ~IInternetConnectionChecker();
    // Whether the connection was there at the last check.
    virtual bool IsConnected() const = 0;
    // When the last check ran, in microseconds since the epoch; 0 before the first.
    virtual std::int64_t LastCheckTime() const = 0;
};

} // namespace App
