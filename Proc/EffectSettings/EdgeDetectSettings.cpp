/*
 * Defines the edge detection settings: the constructor forwards its record to the one-input
 * reflection base, and copying and destruction are defaulted.
 */
#include "EdgeDetectSettings.h"

namespace PhotoCore {

EdgeDetectSettings::EdgeDetectSettings(const Proc::SettingsEffectEdgeDetect& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

EdgeDetectSettings::EdgeDetectSettings(const EdgeDetectSettings& other) = default;
EdgeDetectSettings& EdgeDetectSettings::operator=(const EdgeDetectSettings& other) = default;
EdgeDetectSettings::~EdgeDetectSettings() = default;

} // namespace PhotoCore
