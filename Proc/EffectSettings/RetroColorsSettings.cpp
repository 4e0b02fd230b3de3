/*
 * Builds the retro colours wrapper from its record through the one-input reflection base; copying,
 * assignment and destruction are the defaults.
 */
#include "RetroColorsSettings.h"

namespace PhotoCore {

RetroColorsSettings::RetroColorsSettings(const Proc::SettingsEffectRetroColors& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

RetroColorsSettings::RetroColorsSettings(const RetroColorsSettings& other) = default;
RetroColorsSettings& RetroColorsSettings::operator=(const RetroColorsSettings& other) = default;
RetroColorsSettings::~RetroColorsSettings() = default;

} // namespace PhotoCore
