/*
 * Builds the chroma/luma denoiser settings by handing the record to the reflection base; copying,
 * assignment and destruction are defaulted member-wise.
 */
#include "DenoiseChromaLumaSettings.h"

namespace PhotoCore {

DenoiseChromaLumaSettings::DenoiseChromaLumaSettings(const Proc::SettingsEffectDenoiseChromaLuma& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

DenoiseChromaLumaSettings::DenoiseChromaLumaSettings(const DenoiseChromaLumaSettings& other) = default;
DenoiseChromaLumaSettings& DenoiseChromaLumaSettings::operator=(const DenoiseChromaLumaSettings& other) = default;
DenoiseChromaLumaSettings::~DenoiseChromaLumaSettings() = default;

} // namespace PhotoCore
