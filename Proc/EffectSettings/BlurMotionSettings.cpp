/*
 * Forwards a motion-blur record to the one-input reflection base; copy, assignment and destructor
 * are defaulted here.
 */
#include "BlurMotionSettings.h"

namespace PhotoCore {

BlurMotionSettings::BlurMotionSettings(const Proc::SettingsEffectBlurMotion& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

BlurMotionSettings::BlurMotionSettings(const BlurMotionSettings& other) = default;
BlurMotionSettings& BlurMotionSettings::operator=(const BlurMotionSettings& other) = default;
BlurMotionSettings::~BlurMotionSettings() = default;

} // namespace PhotoCore
