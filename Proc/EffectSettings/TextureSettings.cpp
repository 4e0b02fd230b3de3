/*
 * Out-of-line members of the texture wrapper; its record goes to the reflection base, and the
 * copies are defaulted.
 */
#include "TextureSettings.h"

namespace PhotoCore {

TextureSettings::TextureSettings(const Proc::SettingsEffectTexture& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

TextureSettings::TextureSettings(const TextureSettings& other) = default;
TextureSettings& TextureSettings::operator=(const TextureSettings& other) = default;
TextureSettings::~TextureSettings() = default;

} // namespace PhotoCore
