#pragma once

#include "ColourToneFields.h"
#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"

namespace PhotoCore {

// The adjuster: colour balances, vibrance, details, smart blur and fifteen tone values in one effect.
class EFFECT_SETTINGS_EXPORT AdjusterSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectAdjuster, AdjusterSettings>
{
public:
    explicit AdjusterSettings(const Proc::SettingsEffectAdjuster& settings = Proc::SettingsEffectAdjuster());
    AdjusterSettings(const AdjusterSettings& other);
    AdjusterSettings& operator=(const AdjusterSettings& other);
    ~AdjusterSettings() override;
};

} // namespace PhotoCore
