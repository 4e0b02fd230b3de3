/*
 * Declares manual colour-balance settings, a one-input reflection wrapper that overrides
 * emptiness.
 */
#pragma once

#include "ColourToneFields.h"
#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"

namespace PhotoCore {

// The manual colour balance.
class EFFECT_SETTINGS_EXPORT ColorBalanceSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectColorBalance, ColorBalanceSettings>
{
public:
    // Omitting the record wraps a default one; explicit rules out implicit conversion from a
    // record.
    explicit ColorBalanceSettings(
        const Proc::SettingsEffectColorBalance& settings = Proc::SettingsEffectColorBalance());
    // No move is declared, so moves copy.
    ColorBalanceSettings(const ColorBalanceSettings& other);
    ColorBalanceSettings& operator=(const ColorBalanceSettings& other);
    ~ColorBalanceSettings() override;

private:
    // The record's own emptiness.
    bool IsEmpty() const override;
};

} // namespace PhotoCore
