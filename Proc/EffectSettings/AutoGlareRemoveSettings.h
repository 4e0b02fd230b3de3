#pragma once

#include "SettingsEffectAutoGlareRemove.h"
#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"

namespace PhotoCore {

// Glare removal on one face; the face is saved under "face" in its tree form.
class EFFECT_SETTINGS_EXPORT AutoGlareRemoveSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectAutoGlareRemove, AutoGlareRemoveSettings>
{
public:
    explicit AutoGlareRemoveSettings(const Proc::SettingsEffectAutoGlareRemove& settings = Proc::SettingsEffectAutoGlareRemove());
    AutoGlareRemoveSettings(const AutoGlareRemoveSettings& other);
    AutoGlareRemoveSettings& operator=(const AutoGlareRemoveSettings& other);
    ~AutoGlareRemoveSettings() override;
};

} // namespace PhotoCore
