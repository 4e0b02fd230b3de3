/*
 * Out-of-line definitions for the pop-art settings: the record goes to the reflection base, and
 * copy, assignment and destructor are defaulted.
 */
#include "PopArtSettings.h"

namespace PhotoCore {

PopArtSettings::PopArtSettings(const Proc::SettingsEffectPopArt& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

PopArtSettings::PopArtSettings(const PopArtSettings& other) = default;
PopArtSettings& PopArtSettings::operator=(const PopArtSettings& other) = default;
PopArtSettings::~PopArtSettings() = default;

} // namespace PhotoCore
