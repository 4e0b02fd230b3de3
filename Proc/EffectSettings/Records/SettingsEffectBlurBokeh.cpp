/*
 * Defines the record's defaulted destructor out of line, in this source file.
 */
#include "SettingsEffectBlurBokeh.h"

namespace Proc {

SettingsEffectBlurBokeh::~SettingsEffectBlurBokeh() = default;

} // namespace Proc
