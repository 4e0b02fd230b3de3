#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "SettingsEffectReduceLocalLuma.h"

namespace PhotoCore {

// The local luma reduction over a rectangle; the effect takes two images.
class EFFECT_SETTINGS_EXPORT ReduceLocalLumaSettings
    : public EffectSettingsTwoInputReflection<Proc::SettingsEffectReduceLocalLuma, ReduceLocalLumaSettings>
{
public:
    explicit ReduceLocalLumaSettings(
        const Proc::SettingsEffectReduceLocalLuma& settings = Proc::SettingsEffectReduceLocalLuma());
    ReduceLocalLumaSettings(const ReduceLocalLumaSettings& other);
    ReduceLocalLumaSettings& operator=(const ReduceLocalLumaSettings& other);
    ~ReduceLocalLumaSettings() override;
};

} // namespace PhotoCore
