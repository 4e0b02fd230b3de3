/*
 * Out-of-line members of the sharpen wrapper; the record goes to the reflection base, and every
 * copy operation is the defaulted one.
 */
#include "SharpenSettings.h"

namespace PhotoCore {

SharpenSettings::SharpenSettings(const Proc::SettingsEffectSharpen& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

SharpenSettings::SharpenSettings(const SharpenSettings& other) = default;
SharpenSettings& SharpenSettings::operator=(const SharpenSettings& other) = default;
SharpenSettings::~SharpenSettings() = default;

} // namespace PhotoCore
