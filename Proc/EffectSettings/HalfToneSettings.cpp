/*
 * Out-of-line members of the half-tone settings: the constructor forwards the record to the
 * one-input base, and the others are defaulted.
 */
#include "HalfToneSettings.h"

namespace PhotoCore {

HalfToneSettings::HalfToneSettings(const Proc::SettingsEffectHalfTone& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

HalfToneSettings::HalfToneSettings(const HalfToneSettings& other) = default;
HalfToneSettings& HalfToneSettings::operator=(const HalfToneSettings& other) = default;
HalfToneSettings::~HalfToneSettings() = default;

} // namespace PhotoCore
