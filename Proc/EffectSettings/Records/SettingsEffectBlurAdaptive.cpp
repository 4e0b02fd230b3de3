/*
 * Defines the record's defaulted destructor out of line, in this source file.
 */
#include "SettingsEffectBlurAdaptive.h"

namespace Proc {

SettingsEffectBlurAdaptive::~SettingsEffectBlurAdaptive() = default;

} // namespace Proc
