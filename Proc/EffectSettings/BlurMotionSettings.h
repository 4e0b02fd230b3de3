/*
 * Declares motion-blur settings over the one-input reflection base, adding nothing beyond its
 * special members.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "SettingsEffectBlurMotion.h"

namespace PhotoCore {

// The motion blur.
class EFFECT_SETTINGS_EXPORT BlurMotionSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectBlurMotion, BlurMotionSettings>
{
public:
    // Omitting the argument wraps a default-constructed motion-blur record.
    explicit BlurMotionSettings(const Proc::SettingsEffectBlurMotion& settings = Proc::SettingsEffectBlurMotion());
    BlurMotionSettings(const BlurMotionSettings& other);
    BlurMotionSettings& operator=(const BlurMotionSettings& other);
    ~BlurMotionSettings() override;
};

} // namespace PhotoCore
