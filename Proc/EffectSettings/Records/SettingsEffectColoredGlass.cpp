/*
 * Defines the record's defaulted destructor out of line, in this source file.
 */
#include "SettingsEffectColoredGlass.h"

namespace Proc {

SettingsEffectColoredGlass::~SettingsEffectColoredGlass() = default;

} // namespace Proc
