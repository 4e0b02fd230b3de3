/*
 * Out-of-line definitions for the pixelate settings: the constructor passes its record to the
 * reflection base, and copy, assignment and destructor are defaulted.
 */
#include "PixelateSettings.h"

namespace PhotoCore {

PixelateSettings::PixelateSettings(const Proc::SettingsEffectPixelate& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

PixelateSettings::PixelateSettings(const PixelateSettings& other) = default;
PixelateSettings& PixelateSettings::operator=(const PixelateSettings& other) = default;
PixelateSettings::~PixelateSettings() = default;

} // namespace PhotoCore
