/*
 * Defines the record's defaulted destructor out of line, in this source file.
 */
#include "SettingsEffectBiColorToning.h"

namespace Proc {

SettingsEffectBiColorToning::~SettingsEffectBiColorToning() = default;

} // namespace Proc
