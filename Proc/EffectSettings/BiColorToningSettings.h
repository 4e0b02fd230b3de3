/*
 * Declares bi-colour toning settings over the one-input reflection base, with no behaviour of its
 * own beyond construction and copying.
 */
#pragma once

#include "SettingsEffectBiColorToning.h"
#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"

namespace PhotoCore {

// The bi-colour toning.
class EFFECT_SETTINGS_EXPORT BiColorToningSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectBiColorToning, BiColorToningSettings>
{
public:
    explicit BiColorToningSettings(
        const Proc::SettingsEffectBiColorToning& settings = Proc::SettingsEffectBiColorToning());
    // With the copy operations and destructor user-declared, no implicit move exists, so a move
    // falls back to copying.
    BiColorToningSettings(const BiColorToningSettings& other);
    BiColorToningSettings& operator=(const BiColorToningSettings& other);
    ~BiColorToningSettings() override;
};

} // namespace PhotoCore
