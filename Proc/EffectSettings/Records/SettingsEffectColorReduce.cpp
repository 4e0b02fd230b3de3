/*
 * Defines the record's defaulted destructor out of line, in this source file.
 */
#include "SettingsEffectColorReduce.h"

namespace Proc {

SettingsEffectColorReduce::~SettingsEffectColorReduce() = default;

} // namespace Proc
