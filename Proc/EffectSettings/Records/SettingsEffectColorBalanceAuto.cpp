/*
 * Defines the record's defaulted destructor out of line, in this source file.
 */
#include "SettingsEffectColorBalanceAuto.h"

namespace Proc {

SettingsEffectColorBalanceAuto::~SettingsEffectColorBalanceAuto() = default;

} // namespace Proc
