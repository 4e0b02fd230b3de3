/*
 * Wraps an automatic colour-balance record in the one-input reflection base and lets the record
 * decide whether the settings count as empty.
 */
#include "ColorBalanceAutoSettings.h"

namespace PhotoCore {

ColorBalanceAutoSettings::ColorBalanceAutoSettings(const Proc::SettingsEffectColorBalanceAuto& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

ColorBalanceAutoSettings::ColorBalanceAutoSettings(const ColorBalanceAutoSettings& other) = default;
ColorBalanceAutoSettings& ColorBalanceAutoSettings::operator=(const ColorBalanceAutoSettings& other) = default;
ColorBalanceAutoSettings::~ColorBalanceAutoSettings() = default;

bool ColorBalanceAutoSettings::IsEmpty() const
{
    // Only the record is asked; the wrapper adds no condition.
    return GetTypedSettings().IsEmpty();
}

} // namespace PhotoCore
