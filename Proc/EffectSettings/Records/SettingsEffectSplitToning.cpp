/*
 * Gives the split-toning record its destructor, defaulted here out of line.
 */
#include "SettingsEffectSplitToning.h"

namespace Proc {

SettingsEffectSplitToning::~SettingsEffectSplitToning() = default;

} // namespace Proc
