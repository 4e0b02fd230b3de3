/*
 * Out-of-line members of the sketch wrapper, which passes its record to the reflection base and
 * keeps no state of its own.
 */
#include "SketchSettings.h"

namespace PhotoCore {

SketchSettings::SketchSettings(const Proc::SettingsEffectSketch& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

SketchSettings::SketchSettings(const SketchSettings& other) = default;
SketchSettings& SketchSettings::operator=(const SketchSettings& other) = default;
SketchSettings::~SketchSettings() = default;

} // namespace PhotoCore
