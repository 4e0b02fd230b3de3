/*
 * Builds the hue-saturation settings from a record by passing the whole record to the reflection
 * base.
 */
#include "GIMPHueSaturationSettings.h"

namespace PhotoCore {

GIMPHueSaturationSettings::GIMPHueSaturationSettings(const Proc::SettingsEffectGIMPHueSaturation& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

// The defaulted copy and assignment copy the record as a whole, not just the fields its table
// names.
GIMPHueSaturationSettings::GIMPHueSaturationSettings(const GIMPHueSaturationSettings& other) = default;
GIMPHueSaturationSettings& GIMPHueSaturationSettings::operator=(const GIMPHueSaturationSettings& other) = default;
GIMPHueSaturationSettings::~GIMPHueSaturationSettings() = default;

} // namespace PhotoCore
