/*
 * Out-of-line members of the split-toning wrapper; the record goes to the reflection base, and
 * copying and destruction are the defaulted ones.
 */
#include "SplitToningSettings.h"

namespace PhotoCore {

SplitToningSettings::SplitToningSettings(const Proc::SettingsEffectSplitToning& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

SplitToningSettings::SplitToningSettings(const SplitToningSettings& other) = default;
SplitToningSettings& SplitToningSettings::operator=(const SplitToningSettings& other) = default;
SplitToningSettings::~SplitToningSettings() = default;

} // namespace PhotoCore
