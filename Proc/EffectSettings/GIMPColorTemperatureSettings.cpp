/*
 * Builds the colour-temperature settings from a record by passing it to the reflection base.
 */
#include "GIMPColorTemperatureSettings.h"

namespace PhotoCore {

GIMPColorTemperatureSettings::GIMPColorTemperatureSettings(const Proc::SettingsEffectGIMPColorTemperature& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

// Copy construction, assignment and destruction are defaulted out of line, so they are emitted in
// this translation unit and act on what the base holds.
GIMPColorTemperatureSettings::GIMPColorTemperatureSettings(const GIMPColorTemperatureSettings& other) = default;
GIMPColorTemperatureSettings& GIMPColorTemperatureSettings::operator=(
    const GIMPColorTemperatureSettings& other) = default;
GIMPColorTemperatureSettings::~GIMPColorTemperatureSettings() = default;

} // namespace PhotoCore
