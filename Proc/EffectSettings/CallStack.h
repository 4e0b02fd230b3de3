#pragma once

#include "EffectSettingsGlobal.h"
#include "Tarsel/Exception.h"

namespace PhotoCore {

// Attaches the current call stack to an exception under construction; returns it.
EFFECT_SETTINGS_EXPORT Tarsel::Exception& AttachCallStack(Tarsel::Exception& exception);

} // namespace PhotoCore
