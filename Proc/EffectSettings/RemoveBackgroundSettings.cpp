/*
 * Builds the background removal wrapper from its record through the variable-input reflection
 * base. Copy and move construction and assignment, and destruction, are all the defaults, so a
 * move carries the record over with the base's own move.
 */
#include "RemoveBackgroundSettings.h"

namespace PhotoCore {

RemoveBackgroundSettings::RemoveBackgroundSettings(const Proc::SettingsEffectRemoveBackground& settings)
    : EffectSettingsVarInputReflection(settings)
{
}

RemoveBackgroundSettings::RemoveBackgroundSettings(const RemoveBackgroundSettings& other) = default;
RemoveBackgroundSettings::RemoveBackgroundSettings(RemoveBackgroundSettings&& other) = default;
RemoveBackgroundSettings& RemoveBackgroundSettings::operator=(RemoveBackgroundSettings&& other) = default;
RemoveBackgroundSettings& RemoveBackgroundSettings::operator=(const RemoveBackgroundSettings& other) = default;
RemoveBackgroundSettings::~RemoveBackgroundSettings() = default;

} // namespace PhotoCore
