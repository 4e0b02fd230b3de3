/*
 * Out-of-line constructors and destructor of the shape-mask wrapper, which hands its record to the
 * reflection base and adds no state of its own.
 */
#include "ShapeMaskSettings.h"

namespace PhotoCore {

ShapeMaskSettings::ShapeMaskSettings(const Proc::SettingsEffectShapeMask& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

ShapeMaskSettings::ShapeMaskSettings(const ShapeMaskSettings& other) = default;
ShapeMaskSettings& ShapeMaskSettings::operator=(const ShapeMaskSettings& other) = default;
ShapeMaskSettings::~ShapeMaskSettings() = default;

} // namespace PhotoCore
