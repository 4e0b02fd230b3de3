/*
 * Out-of-line members of the acid record and its wrapper: the wrapper's constructor passes the
 * record to the one-input reflection base, and the rest are defaulted.
 */
#include "AcidSettings.h"

namespace Proc {

SettingsEffectAcid::~SettingsEffectAcid() = default;

} // namespace Proc

namespace PhotoCore {

AcidSettings::AcidSettings(const Proc::SettingsEffectAcid& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

AcidSettings::AcidSettings(const AcidSettings& other) = default;
AcidSettings& AcidSettings::operator=(const AcidSettings& other) = default;
AcidSettings::~AcidSettings() = default;

} // namespace PhotoCore
