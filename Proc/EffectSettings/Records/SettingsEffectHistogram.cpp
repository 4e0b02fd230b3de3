/*
 * Defines the histogram record's destructor out of line.
 */
#include "SettingsEffectHistogram.h"

namespace Proc {

SettingsEffectHistogram::~SettingsEffectHistogram() = default;

} // namespace Proc
