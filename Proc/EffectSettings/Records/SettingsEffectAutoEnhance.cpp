/*
 * Defines the auto-enhance record's virtual destructor out of line.
 */
#include "SettingsEffectAutoEnhance.h"

namespace Proc {

SettingsEffectAutoEnhance::~SettingsEffectAutoEnhance() = default;

} // namespace Proc
