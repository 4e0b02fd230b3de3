/*
 * Out-of-line definitions for the posterize settings: the constructor gives its record to the
 * reflection base, and copy, assignment and destructor are defaulted.
 */
#include "PosterizeSettings.h"

namespace PhotoCore {

PosterizeSettings::PosterizeSettings(const Proc::SettingsEffectPosterize& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

PosterizeSettings::PosterizeSettings(const PosterizeSettings& other) = default;
PosterizeSettings& PosterizeSettings::operator=(const PosterizeSettings& other) = default;
PosterizeSettings::~PosterizeSettings() = default;

} // namespace PhotoCore
