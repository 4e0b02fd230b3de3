#pragma once

#include "SettingsEffectEyeExtending.h"
#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"

namespace PhotoCore {

// Eye extending: the two eyes of a face and a strength.
class EFFECT_SETTINGS_EXPORT EyeExtendingSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectEyeExtending, EyeExtendingSettings>
{
public:
    explicit EyeExtendingSettings(const Proc::SettingsEffectEyeExtending& settings = Proc::SettingsEffectEyeExtending());
    EyeExtendingSettings(const EyeExtendingSettings& other);
    EyeExtendingSettings& operator=(const EyeExtendingSettings& other);
    ~EyeExtendingSettings() override;
};

} // namespace PhotoCore
