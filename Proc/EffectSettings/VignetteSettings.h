#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "SettingsEffectVignette.h"

namespace PhotoCore {

// The vignette: a shape mask and the colour outside it.
class EFFECT_SETTINGS_EXPORT VignetteSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectVignette, VignetteSettings>
{
public:
    explicit VignetteSettings(const Proc::SettingsEffectVignette& settings = Proc::SettingsEffectVignette());
    VignetteSettings(const VignetteSettings& other);
    VignetteSettings& operator=(const VignetteSettings& other);
    ~VignetteSettings() override;
};

} // namespace PhotoCore
