/*
 * Forwards a bi-colour toning record to the one-input reflection base; copying, assignment and
 * destruction are the defaults, defined in this file.
 */
#include "BiColorToningSettings.h"

namespace PhotoCore {

BiColorToningSettings::BiColorToningSettings(const Proc::SettingsEffectBiColorToning& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

BiColorToningSettings::BiColorToningSettings(const BiColorToningSettings& other) = default;
BiColorToningSettings& BiColorToningSettings::operator=(const BiColorToningSettings& other) = default;
BiColorToningSettings::~BiColorToningSettings() = default;

} // namespace PhotoCore
