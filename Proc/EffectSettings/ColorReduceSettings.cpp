/*
 * Hands a colour-reduction record to the one-input reflection base; copying, assignment and
 * destruction are defaulted here.
 */
#include "ColorReduceSettings.h"

namespace PhotoCore {

ColorReduceSettings::ColorReduceSettings(const Proc::SettingsEffectColorReduce& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

ColorReduceSettings::ColorReduceSettings(const ColorReduceSettings& other) = default;
ColorReduceSettings& ColorReduceSettings::operator=(const ColorReduceSettings& other) = default;
ColorReduceSettings::~ColorReduceSettings() = default;

} // namespace PhotoCore
