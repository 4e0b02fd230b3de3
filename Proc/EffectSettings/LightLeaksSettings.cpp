/*
 * Out-of-line members of the light-leaks settings: the constructor hands the record to the
 * one-input reflection base, and copying and destruction are defaulted.
 */
#include "LightLeaksSettings.h"

namespace PhotoCore {

LightLeaksSettings::LightLeaksSettings(const Proc::SettingsEffectLightLeaks& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

LightLeaksSettings::LightLeaksSettings(const LightLeaksSettings& other) = default;
LightLeaksSettings& LightLeaksSettings::operator=(const LightLeaksSettings& other) = default;
LightLeaksSettings::~LightLeaksSettings() = default;

} // namespace PhotoCore
