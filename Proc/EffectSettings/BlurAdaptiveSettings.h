/*
 * Declares adaptive-blur settings as a one-input reflection wrapper with no override of the base's
 * behaviour.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "SettingsEffectBlurAdaptive.h"

namespace PhotoCore {

// The adaptive blur.
class EFFECT_SETTINGS_EXPORT BlurAdaptiveSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectBlurAdaptive, BlurAdaptiveSettings>
{
public:
    // The default argument gives a default-constructed record; explicit keeps a record from
    // converting silently.
    explicit BlurAdaptiveSettings(const Proc::SettingsEffectBlurAdaptive& settings = Proc::SettingsEffectBlurAdaptive());
    BlurAdaptiveSettings(const BlurAdaptiveSettings& other);
    BlurAdaptiveSettings& operator=(const BlurAdaptiveSettings& other);
    ~BlurAdaptiveSettings() override;
};

} // namespace PhotoCore
