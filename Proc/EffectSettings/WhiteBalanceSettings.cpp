/*
 * Out-of-line members of the white-balance wrapper; unlike the vibrance or tint wrappers, it has
 * no emptiness override of its own.
 */
#include "WhiteBalanceSettings.h"

namespace PhotoCore {

WhiteBalanceSettings::WhiteBalanceSettings(const Proc::SettingsEffectWhiteBalance& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

WhiteBalanceSettings::WhiteBalanceSettings(const WhiteBalanceSettings& other) = default;
WhiteBalanceSettings& WhiteBalanceSettings::operator=(const WhiteBalanceSettings& other) = default;
WhiteBalanceSettings::~WhiteBalanceSettings() = default;

} // namespace PhotoCore
