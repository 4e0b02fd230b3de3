#pragma once

#include "App/ILaunchTypeProcessor.h"

#include <memory>

namespace Time {
class ISystemClock;
}

namespace App {

class IApplicationSettingsManager;
class ICustomizationManager;
class IProductSettingsManager;

// Tells a first launch (1) from any later one (0) by the product setting "DateOfFirstStart"
// (seconds since the epoch), which the first launch writes from the clock. Nothing installs
// the program on Linux, so the installer's launch kinds never occur.
class APP_SUPPORT_EXPORT LaunchTypeProcessor : public ILaunchTypeProcessor
{
public:
    enum class AccessMode : std::int32_t { ReadWrite = 0 };

    LaunchTypeProcessor(const std::shared_ptr<IProductSettingsManager>& productSettings,
                        const std::shared_ptr<IApplicationSettingsManager>& applicationSettings,
                        const std::shared_ptr<ICustomizationManager>& customization,
                        const std::shared_ptr<Time::ISystemClock>& clock, AccessMode mode);
    ~LaunchTypeProcessor() override;

    // Decided once, at construction.
    LaunchType getProductLaunchType() const override;

private:
    LaunchType m_type;
};

} // namespace App
