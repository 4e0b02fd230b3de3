#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "SettingsEffectWhiteBalance.h"

namespace PhotoCore {

// The photo white balance against one reference colour. Never empty itself, even where
// its record is.
class EFFECT_SETTINGS_EXPORT WhiteBalanceSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectWhiteBalance, WhiteBalanceSettings>
{
public:
    explicit WhiteBalanceSettings(
        const Proc::SettingsEffectWhiteBalance& settings = Proc::SettingsEffectWhiteBalance());
    WhiteBalanceSettings(const WhiteBalanceSettings& other);
    WhiteBalanceSettings& operator=(const WhiteBalanceSettings& other);
    ~WhiteBalanceSettings() override;
};

} // namespace PhotoCore
