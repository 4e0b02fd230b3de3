/*
 * Out-of-line members of the vibrance wrapper; besides the defaulted copies, it makes its
 * emptiness that of its record.
 */
#include "VibranceSettings.h"

namespace PhotoCore {

VibranceSettings::VibranceSettings(const Proc::SettingsEffectVibrance& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

VibranceSettings::VibranceSettings(const VibranceSettings& other) = default;
VibranceSettings& VibranceSettings::operator=(const VibranceSettings& other) = default;
VibranceSettings::~VibranceSettings() = default;

bool VibranceSettings::IsEmpty() const
{
    // Empty exactly when the vibrance record reports itself empty.
    return GetTypedSettings().IsEmpty();
}

} // namespace PhotoCore
