/*
 * Declares the tint-and-temperature wrapper, which adds to the reflection base only a private
 * override making its emptiness that of its record.
 */
#pragma once

#include "SettingsEffectTintTemperature.h"
#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"

namespace PhotoCore {

// The tint and colour-temperature correction.
class EFFECT_SETTINGS_EXPORT TintTemperatureSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectTintTemperature, TintTemperatureSettings>
{
public:
    // Explicit, so a bare record does not convert implicitly; with no argument it uses a
    // default-constructed record.
    explicit TintTemperatureSettings(
        const Proc::SettingsEffectTintTemperature& settings = Proc::SettingsEffectTintTemperature());
    TintTemperatureSettings(const TintTemperatureSettings& other);
    TintTemperatureSettings& operator=(const TintTemperatureSettings& other);
    ~TintTemperatureSettings() override;

private:
    // The record's own emptiness.
    bool IsEmpty() const override;
};

} // namespace PhotoCore
