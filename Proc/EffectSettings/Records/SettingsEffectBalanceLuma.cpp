/*
 * Defines the luma-balance record's virtual destructor out of line.
 */
#include "SettingsEffectBalanceLuma.h"

namespace Proc {

SettingsEffectBalanceLuma::~SettingsEffectBalanceLuma() = default;

} // namespace Proc
