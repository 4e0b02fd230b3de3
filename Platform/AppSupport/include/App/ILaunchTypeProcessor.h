#pragma once

#include "AppSupportExport.h"

#include <cstdint>

namespace App {

// How the product was launched. The values belong to the launch-type processor; the
// framework only tells 4 from the others.
enum class LaunchType : std::int32_t {};

// Tells how the application was launched.
class APP_SUPPORT_EXPORT ILaunchTypeProcessor
{
public:
    virtual ~ILaunchTypeProcessor();
    virtual LaunchType getProductLaunchType() const = 0;
};

} // namespace App
