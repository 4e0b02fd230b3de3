/*
 * Wraps a manual colour-balance record in the one-input reflection base, defaults its copying and
 * destruction, and answers emptiness from the record alone.
 */
#include "ColorBalanceSettings.h"

namespace PhotoCore {

ColorBalanceSettings::ColorBalanceSettings(const Proc::SettingsEffectColorBalance& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

ColorBalanceSettings::ColorBalanceSettings(const ColorBalanceSettings& other) = default;
ColorBalanceSettings& ColorBalanceSettings::operator=(const ColorBalanceSettings& other) = default;
ColorBalanceSettings::~ColorBalanceSettings() = default;

bool ColorBalanceSettings::IsEmpty() const
{
    return GetTypedSettings().IsEmpty();
}

} // namespace PhotoCore
