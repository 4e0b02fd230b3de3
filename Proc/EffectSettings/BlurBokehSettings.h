/*
 * Declares bokeh-blur settings, a one-input reflection wrapper that names itself as the base's
 * second template argument.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "SettingsEffectBlurBokeh.h"

namespace PhotoCore {

// The bokeh blur.
class EFFECT_SETTINGS_EXPORT BlurBokehSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectBlurBokeh, BlurBokehSettings>
{
public:
    explicit BlurBokehSettings(const Proc::SettingsEffectBlurBokeh& settings = Proc::SettingsEffectBlurBokeh());
    // No move is declared, so moving an object copies it.
    BlurBokehSettings(const BlurBokehSettings& other);
    BlurBokehSettings& operator=(const BlurBokehSettings& other);
    ~BlurBokehSettings() override;
};

} // namespace PhotoCore
