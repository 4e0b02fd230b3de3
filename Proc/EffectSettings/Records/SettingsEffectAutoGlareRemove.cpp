/*
 * Defines the glare-removal record's virtual destructor out of line.
 */
#include "SettingsEffectAutoGlareRemove.h"

namespace Proc {

SettingsEffectAutoGlareRemove::~SettingsEffectAutoGlareRemove() = default;

} // namespace Proc
