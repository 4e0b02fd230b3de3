/*
 * Builds the colour-correction settings from a record by passing it to the reflection base.
 */
#include "GIMPColorCorrectionSettings.h"

namespace PhotoCore {

GIMPColorCorrectionSettings::GIMPColorCorrectionSettings(const Proc::SettingsEffectGIMPColorCorrection& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

// Defaulting out of line makes these exported members non-inline, so they are emitted in this
// translation unit and copy or destroy what the base holds.
GIMPColorCorrectionSettings::GIMPColorCorrectionSettings(const GIMPColorCorrectionSettings& other) = default;
GIMPColorCorrectionSettings& GIMPColorCorrectionSettings::operator=(const GIMPColorCorrectionSettings& other) = default;
GIMPColorCorrectionSettings::~GIMPColorCorrectionSettings() = default;

} // namespace PhotoCore
