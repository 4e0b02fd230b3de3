/*
 * Out-of-line members of the adjuster settings: the constructor passes the record to the one-input
 * reflection base, and copying, assignment and destruction are defaulted.
 */
#include "AdjusterSettings.h"

namespace PhotoCore {

AdjusterSettings::AdjusterSettings(const Proc::SettingsEffectAdjuster& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

AdjusterSettings::AdjusterSettings(const AdjusterSettings& other) = default;
AdjusterSettings& AdjusterSettings::operator=(const AdjusterSettings& other) = default;
AdjusterSettings::~AdjusterSettings() = default;

} // namespace PhotoCore
