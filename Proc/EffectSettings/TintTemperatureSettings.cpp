/*
 * Out-of-line members of the tint-and-temperature wrapper: the defaulted copies and destructor,
 * plus an emptiness override that asks the record.
 */
#include "TintTemperatureSettings.h"

namespace PhotoCore {

TintTemperatureSettings::TintTemperatureSettings(const Proc::SettingsEffectTintTemperature& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

TintTemperatureSettings::TintTemperatureSettings(const TintTemperatureSettings& other) = default;
TintTemperatureSettings& TintTemperatureSettings::operator=(const TintTemperatureSettings& other) = default;
TintTemperatureSettings::~TintTemperatureSettings() = default;

bool TintTemperatureSettings::IsEmpty() const
{
    // True exactly when the record reports itself empty, whatever the base would say.
    return GetTypedSettings().IsEmpty();
}

} // namespace PhotoCore
