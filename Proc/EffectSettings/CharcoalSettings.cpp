/*
 * Hands a charcoal record to the one-input reflection base; copying, assignment and destruction
 * are defaulted here.
 */
#include "CharcoalSettings.h"

namespace PhotoCore {

CharcoalSettings::CharcoalSettings(const Proc::SettingsEffectCharcoal& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

CharcoalSettings::CharcoalSettings(const CharcoalSettings& other) = default;
CharcoalSettings& CharcoalSettings::operator=(const CharcoalSettings& other) = default;
CharcoalSettings::~CharcoalSettings() = default;

} // namespace PhotoCore
