/*
 * Out-of-line members of the inpainting settings: the constructor forwards the record to the
 * two-input base, and the rest are defaulted.
 */
#include "InpaintSettings.h"

namespace PhotoCore {

InpaintSettings::InpaintSettings(const Proc::SettingsEffectInpaint& settings)
    : EffectSettingsTwoInputReflection(settings)
{
}

InpaintSettings::InpaintSettings(const InpaintSettings& other) = default;
InpaintSettings& InpaintSettings::operator=(const InpaintSettings& other) = default;
InpaintSettings::~InpaintSettings() = default;

} // namespace PhotoCore
