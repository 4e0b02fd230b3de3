/*
 * Defines the details enhancement settings: construction goes to the reflection base, copying and
 * destruction are defaulted, and emptiness comes from the wrapped record.
 */
#include "DetailsEnhanceSettings.h"

namespace PhotoCore {

DetailsEnhanceSettings::DetailsEnhanceSettings(const Proc::SettingsEffectDetailsEnhance& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

DetailsEnhanceSettings::DetailsEnhanceSettings(const DetailsEnhanceSettings& other) = default;
DetailsEnhanceSettings& DetailsEnhanceSettings::operator=(const DetailsEnhanceSettings& other) = default;
DetailsEnhanceSettings::~DetailsEnhanceSettings() = default;

bool DetailsEnhanceSettings::IsEmpty() const
{
    // Asks the stored record, so an empty record makes the effect empty, whereas
    // EffectSettings::IsEmpty on its own always answers false.
    return GetTypedSettings().IsEmpty();
}

} // namespace PhotoCore
