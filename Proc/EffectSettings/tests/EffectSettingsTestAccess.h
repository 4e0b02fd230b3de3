#pragma once

#include "IEffectSettings.h"

namespace PhotoCore {

// Reaches the private input kind of the interface.
struct EffectSettingsTestAccess
{
    static IEffectSettings::InputType InputType(const IEffectSettings& effect) { return effect.GetInputType(); }
};

} // namespace PhotoCore
