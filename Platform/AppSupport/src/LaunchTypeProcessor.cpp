/*
 * Decides at construction whether this is the product's first start. If DateOfFirstStart is
 * already in product settings, the type stays 0. Otherwise the type becomes 1 and the current time
 * is stored under that key, so the next run sees 0.
 */
#include "App/LaunchTypeProcessor.h"

#include "App/IProductSettingsManager.h"
#include "Time/ClockFactory.h"

#include <string>

namespace App {

namespace {
const std::string kFirstStartKey = "DateOfFirstStart";
}

LaunchTypeProcessor::LaunchTypeProcessor(const std::shared_ptr<IProductSettingsManager>& productSettings,
                                         const std::shared_ptr<IApplicationSettingsManager>&,
                                         const std::shared_ptr<ICustomizationManager>&,
                                         const std::shared_ptr<Time::ISystemClock>& clock, AccessMode)
    : m_type(LaunchType{0})
{
    if (productSettings->Contains(kFirstStartKey))
        return;
    m_type = LaunchType{1};
    // Whole seconds since the clock's epoch, truncated; for example, 12.9 s gives "12".
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(clock->Now().time_since_epoch()).count();
    productSettings->SetString(kFirstStartKey, std::to_string(seconds));
}

LaunchTypeProcessor::~LaunchTypeProcessor() = default;

LaunchType LaunchTypeProcessor::getProductLaunchType() const { return m_type; }

} // namespace App
