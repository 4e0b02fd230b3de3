#pragma once

#include "SettingsEffectRemoveBackground.h"
#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"

namespace PhotoCore {

// Background removal, the one effect with a variable number of inputs. Its background
// settings are always saved, as a map of their own, but take no part in equality.
class EFFECT_SETTINGS_EXPORT RemoveBackgroundSettings
    : public EffectSettingsVarInputReflection<Proc::SettingsEffectRemoveBackground, RemoveBackgroundSettings>
{
public:
    explicit RemoveBackgroundSettings(const Proc::SettingsEffectRemoveBackground& settings = Proc::SettingsEffectRemoveBackground());
    RemoveBackgroundSettings(const RemoveBackgroundSettings& other);
    RemoveBackgroundSettings(RemoveBackgroundSettings&& other);
    RemoveBackgroundSettings& operator=(RemoveBackgroundSettings&& other);
    RemoveBackgroundSettings& operator=(const RemoveBackgroundSettings& other);
    ~RemoveBackgroundSettings() override;
};

} // namespace PhotoCore
