/*
 * Gives the sepia record its destructor, defaulted here out of line.
 */
#include "SettingsEffectSepia.h"

namespace Proc {

SettingsEffectSepia::~SettingsEffectSepia() = default;

} // namespace Proc
