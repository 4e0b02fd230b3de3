/*
 * Declares the extended details enhancement settings class. It keeps a
 * Proc::SettingsEffectDetailsEnhanceEx record through the one-input reflection base and names
 * itself as that template's second argument.
 */
#pragma once

#include "SettingsEffectDetailsEnhanceEx.h"
#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"

namespace PhotoCore {

// The extended details enhancement. Never empty, whatever its record says.
class EFFECT_SETTINGS_EXPORT DetailsEnhanceExSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectDetailsEnhanceEx, DetailsEnhanceExSettings>
{
public:
    // When no record is passed, a default-built one is used. Explicit stops a bare record from
    // turning into settings on its own.
    explicit DetailsEnhanceExSettings(
        const Proc::SettingsEffectDetailsEnhanceEx& settings = Proc::SettingsEffectDetailsEnhanceEx());
    DetailsEnhanceExSettings(const DetailsEnhanceExSettings& other);
    DetailsEnhanceExSettings& operator=(const DetailsEnhanceExSettings& other);
    ~DetailsEnhanceExSettings() override;
};

} // namespace PhotoCore
