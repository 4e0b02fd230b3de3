/*
 * Declares black-and-white settings as a thin one-input reflection wrapper that passes itself as
 * the base's second template argument.
 */
#pragma once

#include "SettingsEffectBlackWhite.h"
#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"

namespace PhotoCore {

// The black-and-white effect.
class EFFECT_SETTINGS_EXPORT BlackWhiteSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectBlackWhite, BlackWhiteSettings>
{
public:
    // With no argument, the wrapper holds a default-constructed record; explicit blocks implicit
    // conversion.
    explicit BlackWhiteSettings(const Proc::SettingsEffectBlackWhite& settings = Proc::SettingsEffectBlackWhite());
    BlackWhiteSettings(const BlackWhiteSettings& other);
    BlackWhiteSettings& operator=(const BlackWhiteSettings& other);
    ~BlackWhiteSettings() override;
};

} // namespace PhotoCore
