/*
 * Declares automatic colour-balance settings over the one-input reflection base, replacing the
 * base's emptiness test with the record's.
 */
#pragma once

#include "ColourToneFields.h"
#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"

namespace PhotoCore {

// The automatic colour balance.
class EFFECT_SETTINGS_EXPORT ColorBalanceAutoSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectColorBalanceAuto, ColorBalanceAutoSettings>
{
public:
    // A default argument yields a default record, and explicit stops a record from converting
    // implicitly.
    explicit ColorBalanceAutoSettings(
        const Proc::SettingsEffectColorBalanceAuto& settings = Proc::SettingsEffectColorBalanceAuto());
    // No move is declared, so moves copy.
    ColorBalanceAutoSettings(const ColorBalanceAutoSettings& other);
    ColorBalanceAutoSettings& operator=(const ColorBalanceAutoSettings& other);
    ~ColorBalanceAutoSettings() override;

private:
    // The record's own emptiness.
    bool IsEmpty() const override;
};

} // namespace PhotoCore
