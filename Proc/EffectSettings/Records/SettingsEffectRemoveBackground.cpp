/*
 * Defines the background removal record's destructor out of line.
 */
#include "SettingsEffectRemoveBackground.h"

namespace Proc {

SettingsEffectRemoveBackground::~SettingsEffectRemoveBackground() = default;

} // namespace Proc
