/*
 * Defines the record's defaulted destructor out of line, in this source file.
 */
#include "SettingsEffectBlackWhite.h"

namespace Proc {

SettingsEffectBlackWhite::~SettingsEffectBlackWhite() = default;

} // namespace Proc
