/*
 * Out-of-line special members for the shadows-and-highlights settings. The constructor hands the
 * record to the one-input reflection base, and copying, assignment and destruction are all the
 * defaults.
 */
#include "GIMPShadowsHightlightsSettings.h"

namespace PhotoCore {

GIMPShadowsHightlightsSettings::GIMPShadowsHightlightsSettings(
    const Proc::SettingsEffectGIMPShadowsHightlights& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

GIMPShadowsHightlightsSettings::GIMPShadowsHightlightsSettings(const GIMPShadowsHightlightsSettings& other) = default;
GIMPShadowsHightlightsSettings& GIMPShadowsHightlightsSettings::operator=(
    const GIMPShadowsHightlightsSettings& other) = default;
GIMPShadowsHightlightsSettings::~GIMPShadowsHightlightsSettings() = default;

} // namespace PhotoCore
