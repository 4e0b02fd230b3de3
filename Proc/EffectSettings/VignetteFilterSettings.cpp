/*
 * Out-of-line members of the vignette-filter wrapper: the record goes to the reflection base, and
 * copying and destruction are defaulted.
 */
#include "VignetteFilterSettings.h"

namespace PhotoCore {

VignetteFilterSettings::VignetteFilterSettings(const Proc::SettingsEffectVignetteFilter& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

VignetteFilterSettings::VignetteFilterSettings(const VignetteFilterSettings& other) = default;
VignetteFilterSettings& VignetteFilterSettings::operator=(const VignetteFilterSettings& other) = default;
VignetteFilterSettings::~VignetteFilterSettings() = default;

} // namespace PhotoCore
