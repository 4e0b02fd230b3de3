/*
 * Declares the face thinning effect, a one-input effect whose saving, loading and property access
 * come from the reflection base over Proc::SettingsEffectFaceThinning.
 */
#pragma once

#include "SettingsEffectFaceThinning.h"
#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"

namespace PhotoCore {

// Face thinning: the outline of a face and a strength.
class EFFECT_SETTINGS_EXPORT FaceThinningSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectFaceThinning, FaceThinningSettings>
{
public:
    explicit FaceThinningSettings(const Proc::SettingsEffectFaceThinning& settings = Proc::SettingsEffectFaceThinning());
    FaceThinningSettings(const FaceThinningSettings& other);
    // No move operations are declared, so moving this class copies it.
    FaceThinningSettings& operator=(const FaceThinningSettings& other);
    ~FaceThinningSettings() override;
};

} // namespace PhotoCore
