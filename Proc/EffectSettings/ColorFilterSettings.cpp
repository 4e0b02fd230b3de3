/*
 * Hands a colour-filter record to the one-input reflection base; copy, assignment and destructor
 * are defaulted in this file.
 */
#include "ColorFilterSettings.h"

namespace PhotoCore {

ColorFilterSettings::ColorFilterSettings(const Proc::SettingsEffectColorFilter& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

ColorFilterSettings::ColorFilterSettings(const ColorFilterSettings& other) = default;
ColorFilterSettings& ColorFilterSettings::operator=(const ColorFilterSettings& other) = default;
ColorFilterSettings::~ColorFilterSettings() = default;

} // namespace PhotoCore
