/*
 * Wraps the patch-inpainting record as a two-input effect through the two-input reflection base.
 * The class itself adds only constructors, copy assignment and a destructor.
 */
#pragma once

#include "SettingsEffectInpaint.h"
#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"

namespace PhotoCore {

// Patch-based inpainting of the area the second input marks.
class EFFECT_SETTINGS_EXPORT InpaintSettings
    : public EffectSettingsTwoInputReflection<Proc::SettingsEffectInpaint, InpaintSettings>
{
public:
    // Defaults to a fresh record.
    explicit InpaintSettings(const Proc::SettingsEffectInpaint& settings = Proc::SettingsEffectInpaint());
    InpaintSettings(const InpaintSettings& other);
    InpaintSettings& operator=(const InpaintSettings& other);
    ~InpaintSettings() override;
};

} // namespace PhotoCore
