/*
 * Passes a colour mix burn record to the one-input reflection base; the other special members are
 * the compiler defaults.
 */
#include "ColorMixBurnSettings.h"

namespace PhotoCore {

ColorMixBurnSettings::ColorMixBurnSettings(const Proc::SettingsEffectColorMixBurn& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

ColorMixBurnSettings::ColorMixBurnSettings(const ColorMixBurnSettings& other) = default;
ColorMixBurnSettings& ColorMixBurnSettings::operator=(const ColorMixBurnSettings& other) = default;
ColorMixBurnSettings::~ColorMixBurnSettings() = default;

} // namespace PhotoCore
