/*
 * Defines the SettingsEffectRavararida destructor out of line.
 */
#include "SettingsEffectRavararida.h"

namespace Proc {

SettingsEffectRavararida::~SettingsEffectRavararida() = default;

} // namespace Proc
