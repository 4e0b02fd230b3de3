#pragma once

#include "SettingsEffectMatting.h"
#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"

namespace PhotoCore {

// Matting. Note: not registered in the effect factory; made only by its constructors.
class EFFECT_SETTINGS_EXPORT MattingSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectMatting, MattingSettings>
{
public:
    explicit MattingSettings(const Proc::SettingsEffectMatting& settings = Proc::SettingsEffectMatting());
    MattingSettings(const MattingSettings& other);
    MattingSettings& operator=(const MattingSettings& other);
    ~MattingSettings() override;
};

} // namespace PhotoCore
