/*
 * Declares the vibrance wrapper; its only addition to the reflection base is the private emptiness
 * override, which the base calls.
 */
#pragma once

#include "ColourToneFields.h"
#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"

namespace PhotoCore {

// The vibrance effect.
class EFFECT_SETTINGS_EXPORT VibranceSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectVibrance, VibranceSettings>
{
public:
    // Explicit, defaulting to a default-constructed record.
    explicit VibranceSettings(const Proc::SettingsEffectVibrance& settings = Proc::SettingsEffectVibrance());
    VibranceSettings(const VibranceSettings& other);
    VibranceSettings& operator=(const VibranceSettings& other);
    ~VibranceSettings() override;

private:
    // The record's own emptiness.
    bool IsEmpty() const override;
};

} // namespace PhotoCore
