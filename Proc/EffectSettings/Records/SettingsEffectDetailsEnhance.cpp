/*
 * Defines the details enhancement record's defaulted destructor in this source file.
 */
#include "SettingsEffectDetailsEnhance.h"

namespace Proc {

SettingsEffectDetailsEnhance::~SettingsEffectDetailsEnhance() = default;

} // namespace Proc
