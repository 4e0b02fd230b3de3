/*
 * Out-of-line special members of the tilt-shift wrapper; the keys alpha, blur and sharpen are
 * handled by the field table in its header.
 */
#include "TiltShiftSettings.h"

namespace PhotoCore {

TiltShiftSettings::TiltShiftSettings(const Proc::SettingsEffectTiltShift& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

TiltShiftSettings::TiltShiftSettings(const TiltShiftSettings& other) = default;
TiltShiftSettings& TiltShiftSettings::operator=(const TiltShiftSettings& other) = default;
TiltShiftSettings::~TiltShiftSettings() = default;

} // namespace PhotoCore
