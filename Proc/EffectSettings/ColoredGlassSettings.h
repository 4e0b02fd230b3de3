/*
 * Declares coloured-glass settings, a one-input reflection wrapper with no behaviour beyond its
 * special members.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "SettingsEffectColoredGlass.h"

namespace PhotoCore {

// The coloured glass.
class EFFECT_SETTINGS_EXPORT ColoredGlassSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectColoredGlass, ColoredGlassSettings>
{
public:
    // A default-constructed record is used when none is given; explicit prevents implicit
    // conversion.
    explicit ColoredGlassSettings(
        const Proc::SettingsEffectColoredGlass& settings = Proc::SettingsEffectColoredGlass());
    ColoredGlassSettings(const ColoredGlassSettings& other);
    ColoredGlassSettings& operator=(const ColoredGlassSettings& other);
    ~ColoredGlassSettings() override;
};

} // namespace PhotoCore
