/*
 * Builds the colorize settings from a record by passing it to the reflection base.
 */
#include "GIMPColorizeSettings.h"

namespace PhotoCore {

GIMPColorizeSettings::GIMPColorizeSettings(const Proc::SettingsEffectGIMPColorize& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

// Defaulted out of line, so these exported members are emitted in this translation unit.
GIMPColorizeSettings::GIMPColorizeSettings(const GIMPColorizeSettings& other) = default;
GIMPColorizeSettings& GIMPColorizeSettings::operator=(const GIMPColorizeSettings& other) = default;
GIMPColorizeSettings::~GIMPColorizeSettings() = default;

} // namespace PhotoCore
