/*
 * Wraps the implode record as a one-input effect. Its behaviour comes from the reflection base,
 * and the special members are declared here and defaulted in the source.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "SettingsEffectImplode.h"

namespace PhotoCore {

// The implode distortion.
class EFFECT_SETTINGS_EXPORT ImplodeSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectImplode, ImplodeSettings>
{
public:
    explicit ImplodeSettings(const Proc::SettingsEffectImplode& settings = Proc::SettingsEffectImplode());
    ImplodeSettings(const ImplodeSettings& other);
    ImplodeSettings& operator=(const ImplodeSettings& other);
    ~ImplodeSettings() override;
};

} // namespace PhotoCore
