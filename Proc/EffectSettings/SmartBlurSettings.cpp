/*
 * Out-of-line members of the smart-blur wrapper; besides the defaulted copies, it overrides
 * emptiness so that the question goes to the record itself.
 */
#include "SmartBlurSettings.h"

namespace PhotoCore {

SmartBlurSettings::SmartBlurSettings(const Proc::SettingsEffectSmartBlur& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

SmartBlurSettings::SmartBlurSettings(const SmartBlurSettings& other) = default;
SmartBlurSettings& SmartBlurSettings::operator=(const SmartBlurSettings& other) = default;
SmartBlurSettings::~SmartBlurSettings() = default;

bool SmartBlurSettings::IsEmpty() const
{
    // The wrapper counts as empty exactly when its smart-blur record reports itself empty.
    return GetTypedSettings().IsEmpty();
}

} // namespace PhotoCore
