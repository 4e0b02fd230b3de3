#pragma once

#include "AppSupportExport.h"

#include <chrono>
#include <memory>

namespace Time {

// The wall clock, behind an interface so that time can be faked.
class APP_SUPPORT_EXPORT ISystemClock
{
public:
    virtual ~ISystemClock();
    virtual std::chrono::system_clock::time_point Now() const = 0;
};

// Makes the clocks of the time library.
class APP_SUPPORT_EXPORT ClockFactory
{
public:
    virtual ~ClockFactory();
    virtual std::shared_ptr<ISystemClock> CreateSystemClock() const;
};

} // namespace Time
