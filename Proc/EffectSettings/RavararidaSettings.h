/*
 * Declares the Ravararida settings object, a one-input reflection over
 * Proc::SettingsEffectRavararida with its special members defined in the .cpp.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "SettingsEffectRavararida.h"

namespace PhotoCore {

// The style transfer.
class EFFECT_SETTINGS_EXPORT RavararidaSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectRavararida, RavararidaSettings>
{
public:
    // With no argument, wraps a default-constructed record.
    explicit RavararidaSettings(const Proc::SettingsEffectRavararida& settings = Proc::SettingsEffectRavararida());
    RavararidaSettings(const RavararidaSettings& other);
    RavararidaSettings& operator=(const RavararidaSettings& other);
    ~RavararidaSettings() override;
};

} // namespace PhotoCore
