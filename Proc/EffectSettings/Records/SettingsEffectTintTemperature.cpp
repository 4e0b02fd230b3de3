/*
 * Gives the tint and temperature record its out-of-line defaulted destructor.
 */
#include "SettingsEffectTintTemperature.h"

namespace Proc {

SettingsEffectTintTemperature::~SettingsEffectTintTemperature() = default;

} // namespace Proc
