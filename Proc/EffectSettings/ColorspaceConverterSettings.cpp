/*
 * Builds the colour-space converter settings by handing the record to the one-input reflection
 * base; copying, assignment and destruction are the compiler's member-wise versions.
 */
#include "ColorspaceConverterSettings.h"

namespace PhotoCore {

ColorspaceConverterSettings::ColorspaceConverterSettings(const Proc::SettingsColorspaceConverter& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

ColorspaceConverterSettings::ColorspaceConverterSettings(const ColorspaceConverterSettings& other) = default;
ColorspaceConverterSettings& ColorspaceConverterSettings::operator=(const ColorspaceConverterSettings& other) = default;
ColorspaceConverterSettings::~ColorspaceConverterSettings() = default;

} // namespace PhotoCore
