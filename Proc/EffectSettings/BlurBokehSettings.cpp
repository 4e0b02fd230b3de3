/*
 * Hands a bokeh-blur record to the one-input reflection base; all other special members are
 * defaulted in this file.
 */
#include "BlurBokehSettings.h"

namespace PhotoCore {

BlurBokehSettings::BlurBokehSettings(const Proc::SettingsEffectBlurBokeh& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

BlurBokehSettings::BlurBokehSettings(const BlurBokehSettings& other) = default;
BlurBokehSettings& BlurBokehSettings::operator=(const BlurBokehSettings& other) = default;
BlurBokehSettings::~BlurBokehSettings() = default;

} // namespace PhotoCore
