/*
 * Passes a blur record to the one-input reflection base unchanged; copying and destruction are the
 * defaults.
 */
#include "BlurSettings.h"

namespace PhotoCore {

BlurSettings::BlurSettings(const Proc::SettingsEffectBlur& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

BlurSettings::BlurSettings(const BlurSettings& other) = default;
BlurSettings& BlurSettings::operator=(const BlurSettings& other) = default;
BlurSettings::~BlurSettings() = default;

} // namespace PhotoCore
