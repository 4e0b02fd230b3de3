/*
 * Out-of-line members of the implode settings: the constructor forwards the record to the
 * one-input base, and the rest are defaulted.
 */
#include "ImplodeSettings.h"

namespace PhotoCore {

ImplodeSettings::ImplodeSettings(const Proc::SettingsEffectImplode& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

ImplodeSettings::ImplodeSettings(const ImplodeSettings& other) = default;
ImplodeSettings& ImplodeSettings::operator=(const ImplodeSettings& other) = default;
ImplodeSettings::~ImplodeSettings() = default;

} // namespace PhotoCore
