/*
 * Builds the local luma reduction wrapper from its record, which the two-input reflection base
 * takes over; copying, assignment and destruction are the defaults.
 */
#include "ReduceLocalLumaSettings.h"

namespace PhotoCore {

ReduceLocalLumaSettings::ReduceLocalLumaSettings(const Proc::SettingsEffectReduceLocalLuma& settings)
    : EffectSettingsTwoInputReflection(settings)
{
}

ReduceLocalLumaSettings::ReduceLocalLumaSettings(const ReduceLocalLumaSettings& other) = default;
ReduceLocalLumaSettings& ReduceLocalLumaSettings::operator=(const ReduceLocalLumaSettings& other) = default;
ReduceLocalLumaSettings::~ReduceLocalLumaSettings() = default;

} // namespace PhotoCore
