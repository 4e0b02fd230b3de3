/*
 * Defines the record's defaulted destructor out of line, in this source file.
 */
#include "SettingsEffectBlurMotion.h"

namespace Proc {

SettingsEffectBlurMotion::~SettingsEffectBlurMotion() = default;

} // namespace Proc
