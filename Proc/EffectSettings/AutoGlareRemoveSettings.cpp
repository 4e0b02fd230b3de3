/*
 * Out-of-line members of the glare-removal settings: the constructor passes the record to the
 * one-input reflection base, and copying, assignment and destruction are defaulted.
 */
#include "AutoGlareRemoveSettings.h"

namespace PhotoCore {

AutoGlareRemoveSettings::AutoGlareRemoveSettings(const Proc::SettingsEffectAutoGlareRemove& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

AutoGlareRemoveSettings::AutoGlareRemoveSettings(const AutoGlareRemoveSettings& other) = default;
AutoGlareRemoveSettings& AutoGlareRemoveSettings::operator=(const AutoGlareRemoveSettings& other) = default;
AutoGlareRemoveSettings::~AutoGlareRemoveSettings() = default;

} // namespace PhotoCore
