/*
 * Defines the record's defaulted destructor out of line, in this source file.
 */
#include "SettingsEffectCharcoal.h"

namespace Proc {

SettingsEffectCharcoal::~SettingsEffectCharcoal() = default;

} // namespace Proc
