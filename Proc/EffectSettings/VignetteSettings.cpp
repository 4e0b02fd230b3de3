/*
 * Out-of-line members of the vignette wrapper; the record goes to the reflection base, and copying
 * is defaulted.
 */
#include "VignetteSettings.h"

namespace PhotoCore {

VignetteSettings::VignetteSettings(const Proc::SettingsEffectVignette& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

VignetteSettings::VignetteSettings(const VignetteSettings& other) = default;
VignetteSettings& VignetteSettings::operator=(const VignetteSettings& other) = default;
VignetteSettings::~VignetteSettings() = default;

} // namespace PhotoCore
