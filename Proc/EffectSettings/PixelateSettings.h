/*
 * Declares the pixelate settings object, a one-input reflection over Proc::SettingsEffectPixelate
 * whose special members are defined in the matching .cpp.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "SettingsEffectPixelate.h"

namespace PhotoCore {

// The pixelate effect.
class EFFECT_SETTINGS_EXPORT PixelateSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectPixelate, PixelateSettings>
{
public:
    // Without an argument, wraps a default-constructed record.
    explicit PixelateSettings(const Proc::SettingsEffectPixelate& settings = Proc::SettingsEffectPixelate());
    PixelateSettings(const PixelateSettings& other);
    PixelateSettings& operator=(const PixelateSettings& other);
    ~PixelateSettings() override;
};

} // namespace PhotoCore
