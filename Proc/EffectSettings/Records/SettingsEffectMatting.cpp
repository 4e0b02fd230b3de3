/*
 * Defines the matting record's destructor out of line.
 */
#include "SettingsEffectMatting.h"

namespace Proc {

SettingsEffectMatting::~SettingsEffectMatting() = default;

} // namespace Proc
