/*
 * Builds the rotation wrapper from its record through the one-input reflection base; copying,
 * assignment and destruction are the defaults.
 */
#include "RotateSettings.h"

namespace PhotoCore {

RotateSettings::RotateSettings(const Proc::SettingsEffectRotate& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

RotateSettings::RotateSettings(const RotateSettings& other) = default;
RotateSettings& RotateSettings::operator=(const RotateSettings& other) = default;
RotateSettings::~RotateSettings() = default;

} // namespace PhotoCore
