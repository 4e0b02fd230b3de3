/*
 * Forwards a coloured-glass record to the one-input reflection base; the copy operations and
 * destructor are defaulted out of line.
 */
#include "ColoredGlassSettings.h"

namespace PhotoCore {

ColoredGlassSettings::ColoredGlassSettings(const Proc::SettingsEffectColoredGlass& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

ColoredGlassSettings::ColoredGlassSettings(const ColoredGlassSettings& other) = default;
ColoredGlassSettings& ColoredGlassSettings::operator=(const ColoredGlassSettings& other) = default;
ColoredGlassSettings::~ColoredGlassSettings() = default;

} // namespace PhotoCore
