/*
 * Declares the luma-balance settings object. The class passes itself to the reflection base as the
 * second template argument and overrides the emptiness test.
 */
#pragma once

#include "SettingsEffectBalanceLuma.h"
#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"

namespace PhotoCore {

// The luma balance.
class EFFECT_SETTINGS_EXPORT BalanceLumaSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectBalanceLuma, BalanceLumaSettings>
{
public:
    // With no argument, a default-constructed record is wrapped; explicit stops a bare record from
    // converting implicitly.
    explicit BalanceLumaSettings(const Proc::SettingsEffectBalanceLuma& settings = Proc::SettingsEffectBalanceLuma());
    BalanceLumaSettings(const BalanceLumaSettings& other);
    BalanceLumaSettings& operator=(const BalanceLumaSettings& other);
    ~BalanceLumaSettings() override;

private:
    // The record's own emptiness.
    bool IsEmpty() const override;
};

} // namespace PhotoCore
