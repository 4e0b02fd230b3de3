#pragma once

#include "DetailBlurNoiseFields.h"
#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"

namespace PhotoCore {

// The video noise; a default object holds Gaussian noise of strength 0.
class EFFECT_SETTINGS_EXPORT NoiseVideoSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectNoiseVideo, NoiseVideoSettings>
{
public:
    explicit NoiseVideoSettings(
        const Proc::SettingsEffectNoiseVideo& settings = DefaultRecord<Proc::SettingsEffectNoiseVideo>());
    NoiseVideoSettings(const NoiseVideoSettings& other);
    NoiseVideoSettings& operator=(const NoiseVideoSettings& other);
    ~NoiseVideoSettings() override;
};

} // namespace PhotoCore
