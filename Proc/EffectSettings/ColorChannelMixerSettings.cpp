/*
 * Passes a channel-mixer record to the one-input reflection base; the sixteen coefficients are
 * reached by name through the field table in the header.
 */
#include "ColorChannelMixerSettings.h"

namespace PhotoCore {

ColorChannelMixerSettings::ColorChannelMixerSettings(const Proc::SettingsEffectColorChannelMixer& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

ColorChannelMixerSettings::ColorChannelMixerSettings(const ColorChannelMixerSettings& other) = default;
ColorChannelMixerSettings& ColorChannelMixerSettings::operator=(const ColorChannelMixerSettings& other) = default;
ColorChannelMixerSettings::~ColorChannelMixerSettings() = default;

} // namespace PhotoCore
