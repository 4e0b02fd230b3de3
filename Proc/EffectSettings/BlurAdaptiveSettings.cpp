/*
 * Passes an adaptive-blur record to the one-input reflection base; the copy operations and
 * destructor are the compiler defaults, defined out of line here.
 */
#include "BlurAdaptiveSettings.h"

namespace PhotoCore {

BlurAdaptiveSettings::BlurAdaptiveSettings(const Proc::SettingsEffectBlurAdaptive& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

BlurAdaptiveSettings::BlurAdaptiveSettings(const BlurAdaptiveSettings& other) = default;
BlurAdaptiveSettings& BlurAdaptiveSettings::operator=(const BlurAdaptiveSettings& other) = default;
BlurAdaptiveSettings::~BlurAdaptiveSettings() = default;

} // namespace PhotoCore
