/*
 * Gives the vibrance record its out-of-line defaulted destructor.
 */
#include "SettingsEffectVibrance.h"

namespace Proc {

SettingsEffectVibrance::~SettingsEffectVibrance() = default;

} // namespace Proc
