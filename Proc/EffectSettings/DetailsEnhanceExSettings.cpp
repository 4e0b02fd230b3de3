/*
 * Defines the extended details enhancement settings: the record constructor hands its argument to
 * the one-input reflection base, and copying, assignment and destruction use the compiler
 * defaults.
 */
#include "DetailsEnhanceExSettings.h"

namespace PhotoCore {

DetailsEnhanceExSettings::DetailsEnhanceExSettings(const Proc::SettingsEffectDetailsEnhanceEx& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

DetailsEnhanceExSettings::DetailsEnhanceExSettings(const DetailsEnhanceExSettings& other) = default;
DetailsEnhanceExSettings& DetailsEnhanceExSettings::operator=(const DetailsEnhanceExSettings& other) = default;
DetailsEnhanceExSettings::~DetailsEnhanceExSettings() = default;

} // namespace PhotoCore
