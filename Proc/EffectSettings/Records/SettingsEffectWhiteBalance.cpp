/*
 * Gives the white balance record its out-of-line defaulted destructor.
 */
#include "SettingsEffectWhiteBalance.h"

namespace Proc {

SettingsEffectWhiteBalance::~SettingsEffectWhiteBalance() = default;

} // namespace Proc
