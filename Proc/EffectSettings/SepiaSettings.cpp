/*
 * Builds the sepia wrapper from its record through the one-input reflection base; copying,
 * assignment and destruction are the defaults.
 */
#include "SepiaSettings.h"

namespace PhotoCore {

SepiaSettings::SepiaSettings(const Proc::SettingsEffectSepia& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

SepiaSettings::SepiaSettings(const SepiaSettings& other) = default;
SepiaSettings& SepiaSettings::operator=(const SepiaSettings& other) = default;
SepiaSettings::~SepiaSettings() = default;

} // namespace PhotoCore
