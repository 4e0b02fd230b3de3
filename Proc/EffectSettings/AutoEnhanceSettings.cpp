/*
 * Out-of-line members of the automatic-enhancement settings: the constructor passes the record to
 * the reflection base, and copying, assignment and destruction are defaulted.
 */
#include "AutoEnhanceSettings.h"

namespace PhotoCore {

AutoEnhanceSettings::AutoEnhanceSettings(const Proc::SettingsEffectAutoEnhance& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

AutoEnhanceSettings::AutoEnhanceSettings(const AutoEnhanceSettings& other) = default;
AutoEnhanceSettings& AutoEnhanceSettings::operator=(const AutoEnhanceSettings& other) = default;
AutoEnhanceSettings::~AutoEnhanceSettings() = default;

} // namespace PhotoCore
