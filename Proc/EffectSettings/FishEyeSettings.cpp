/*
 * Builds the fish-eye settings from a record by handing it to the reflection base; copying,
 * assignment and destruction are the defaulted members.
 */
#include "FishEyeSettings.h"

namespace PhotoCore {

FishEyeSettings::FishEyeSettings(const Proc::SettingsEffectFishEye& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

FishEyeSettings::FishEyeSettings(const FishEyeSettings& other) = default;
FishEyeSettings& FishEyeSettings::operator=(const FishEyeSettings& other) = default;
FishEyeSettings::~FishEyeSettings() = default;

} // namespace PhotoCore
