/*
 * Wraps the gradient record as a one-input effect. All behaviour comes from the reflection base,
 * with the special members declared here and defaulted in the source.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "SettingsEffectGradient.h"

namespace PhotoCore {

// The colour gradient.
class EFFECT_SETTINGS_EXPORT GradientSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectGradient, GradientSettings>
{
public:
    explicit GradientSettings(const Proc::SettingsEffectGradient& settings = Proc::SettingsEffectGradient());
    GradientSettings(const GradientSettings& other);
    GradientSettings& operator=(const GradientSettings& other);
    ~GradientSettings() override;
};

} // namespace PhotoCore
