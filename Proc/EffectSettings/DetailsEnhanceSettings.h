/*
 * Declares the details enhancement settings class over a Proc::SettingsEffectDetailsEnhance
 * record. It overrides emptiness privately, so callers reach that check through a base pointer or
 * reference, not through this class.
 */
#pragma once

#include "ColourToneFields.h"
#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"

namespace PhotoCore {

// The details enhancement.
class EFFECT_SETTINGS_EXPORT DetailsEnhanceSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectDetailsEnhance, DetailsEnhanceSettings>
{
public:
    // Without an argument the record is default-built. Explicit blocks implicit conversion from a
    // record.
    explicit DetailsEnhanceSettings(
        const Proc::SettingsEffectDetailsEnhance& settings = Proc::SettingsEffectDetailsEnhance());
    DetailsEnhanceSettings(const DetailsEnhanceSettings& other);
    DetailsEnhanceSettings& operator=(const DetailsEnhanceSettings& other);
    ~DetailsEnhanceSettings() override;

private:
    // The record's own emptiness.
    bool IsEmpty() const override;
};

} // namespace PhotoCore
