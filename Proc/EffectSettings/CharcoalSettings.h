/*
 * Declares charcoal drawing settings as a thin one-input reflection wrapper.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "SettingsEffectCharcoal.h"

namespace PhotoCore {

// The charcoal drawing.
class EFFECT_SETTINGS_EXPORT CharcoalSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectCharcoal, CharcoalSettings>
{
public:
    // Without an argument, a default-constructed charcoal record is wrapped; explicit blocks
    // implicit conversion.
    explicit CharcoalSettings(const Proc::SettingsEffectCharcoal& settings = Proc::SettingsEffectCharcoal());
    CharcoalSettings(const CharcoalSettings& other);
    CharcoalSettings& operator=(const CharcoalSettings& other);
    ~CharcoalSettings() override;
};

} // namespace PhotoCore
