/*
 * Gives a radial-blur record to the one-input reflection base; the remaining special members are
 * the defaults.
 */
#include "BlurRadialSettings.h"

namespace PhotoCore {

BlurRadialSettings::BlurRadialSettings(const Proc::SettingsEffectBlurRadial& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

BlurRadialSettings::BlurRadialSettings(const BlurRadialSettings& other) = default;
BlurRadialSettings& BlurRadialSettings::operator=(const BlurRadialSettings& other) = default;
BlurRadialSettings::~BlurRadialSettings() = default;

} // namespace PhotoCore
