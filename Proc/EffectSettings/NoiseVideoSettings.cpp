/*
 * Out-of-line definitions for the video-noise settings: the constructor passes its record to the
 * reflection base, and copy, assignment and destructor are defaulted.
 */
#include "NoiseVideoSettings.h"

namespace PhotoCore {

NoiseVideoSettings::NoiseVideoSettings(const Proc::SettingsEffectNoiseVideo& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

NoiseVideoSettings::NoiseVideoSettings(const NoiseVideoSettings& other) = default;
NoiseVideoSettings& NoiseVideoSettings::operator=(const NoiseVideoSettings& other) = default;
NoiseVideoSettings::~NoiseVideoSettings() = default;

} // namespace PhotoCore
