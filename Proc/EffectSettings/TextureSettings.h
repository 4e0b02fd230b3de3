/*
 * Declares the texture wrapper, a thin class over its record with constructors, copy and
 * destructor only; the reflection base supplies everything else.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "SettingsEffectTexture.h"

namespace PhotoCore {

// The texture laid over the photo.
class EFFECT_SETTINGS_EXPORT TextureSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectTexture, TextureSettings>
{
public:
    // Explicit, defaulting to a default-constructed record.
    explicit TextureSettings(const Proc::SettingsEffectTexture& settings = Proc::SettingsEffectTexture());
    TextureSettings(const TextureSettings& other);
    TextureSettings& operator=(const TextureSettings& other);
    ~TextureSettings() override;
};

} // namespace PhotoCore
