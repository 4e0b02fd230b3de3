/*
 * Defines the extended details record's defaulted destructor in this source file.
 */
#include "SettingsEffectDetailsEnhanceEx.h"

namespace Proc {

SettingsEffectDetailsEnhanceEx::~SettingsEffectDetailsEnhanceEx() = default;

} // namespace Proc
