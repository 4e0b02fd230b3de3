/*
 * Declares the directional area deformation settings class, which wraps a
 * Proc::SettingsEffectDirectionalAreaDeformation record through the one-input reflection base. It
 * adds nothing beyond construction, copying and destruction.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "SettingsEffectDirectionalAreaDeformation.h"

namespace PhotoCore {

// The directional area deformation.
class EFFECT_SETTINGS_EXPORT DirectionalAreaDeformationSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectDirectionalAreaDeformation,
                                              DirectionalAreaDeformationSettings>
{
public:
    // Record() gives a default-built record when no argument is passed; explicit keeps a record
    // from converting implicitly.
    explicit DirectionalAreaDeformationSettings(const Record& settings = Record());
    DirectionalAreaDeformationSettings(const DirectionalAreaDeformationSettings& other);
    DirectionalAreaDeformationSettings& operator=(const DirectionalAreaDeformationSettings& other);
    ~DirectionalAreaDeformationSettings() override;
};

} // namespace PhotoCore
