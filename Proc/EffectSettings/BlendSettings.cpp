/*
 * Sets up two-input blend settings, forcing the blending mode on construction.
 */
#include "BlendSettings.h"

namespace PhotoCore {

BlendSettings::BlendSettings(const Proc::SettingsEffectImageBlender& settings)
    : EffectSettingsTwoInputReflection(settings)
{
    // Must come after base construction, because the base stores the record first and only then
    // can its mode be overwritten.
    GetTypedSettings().SetBlendingMode(Proc::SettingsEffectColorBlender::KeepDstAlpha);
}

// Copies and moves never run the constructor above, so they keep the source's mode unchanged.
BlendSettings::BlendSettings(const BlendSettings& other) = default;
BlendSettings::BlendSettings(BlendSettings&& other) = default;
BlendSettings& BlendSettings::operator=(const BlendSettings& other) = default;
BlendSettings& BlendSettings::operator=(BlendSettings&& other) = default;
BlendSettings::~BlendSettings() = default;

} // namespace PhotoCore
