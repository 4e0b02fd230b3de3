/*
 * Wraps the inpainting record as a two-input effect, so it derives from the two-input reflection
 * base rather than the one-input base that most other effects here use.
 */
#pragma once

#include "SettingsEffectImageInpainter.h"
#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"

namespace PhotoCore {

// Neural inpainting: no saved keys.
class EFFECT_SETTINGS_EXPORT ImageInpainterSettings
    : public EffectSettingsTwoInputReflection<Proc::SettingsEffectImageInpainter, ImageInpainterSettings>
{
public:
    explicit ImageInpainterSettings(const Proc::SettingsEffectImageInpainter& settings = Proc::SettingsEffectImageInpainter());
    ImageInpainterSettings(const ImageInpainterSettings& other);
    ImageInpainterSettings& operator=(const ImageInpainterSettings& other);
    ~ImageInpainterSettings() override;
};

} // namespace PhotoCore
