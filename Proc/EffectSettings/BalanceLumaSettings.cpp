/*
 * Wraps a luma-balance record in the one-input reflection base, defaults copying and destruction,
 * and takes emptiness from the record itself.
 */
#include "BalanceLumaSettings.h"

namespace PhotoCore {

BalanceLumaSettings::BalanceLumaSettings(const Proc::SettingsEffectBalanceLuma& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

BalanceLumaSettings::BalanceLumaSettings(const BalanceLumaSettings& other) = default;
BalanceLumaSettings& BalanceLumaSettings::operator=(const BalanceLumaSettings& other) = default;
BalanceLumaSettings::~BalanceLumaSettings() = default;

bool BalanceLumaSettings::IsEmpty() const
{
    // The wrapper adds no condition of its own to the record's test.
    return GetTypedSettings().IsEmpty();
}

} // namespace PhotoCore
