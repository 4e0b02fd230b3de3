/*
 * Declares the automatic-enhancement settings object, which adds no members of its own. It wraps a
 * SettingsEffectAutoEnhance record through EffectSettingsOneInputReflection, passing itself as the
 * base's second template argument.
 */
#pragma once

#include "SettingsEffectAutoEnhance.h"
#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"

namespace PhotoCore {

// The automatic enhancement.
class EFFECT_SETTINGS_EXPORT AutoEnhanceSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectAutoEnhance, AutoEnhanceSettings>
{
public:
    // Without an argument the object starts from a default-constructed record.
    explicit AutoEnhanceSettings(const Proc::SettingsEffectAutoEnhance& settings = Proc::SettingsEffectAutoEnhance());
    AutoEnhanceSettings(const AutoEnhanceSettings& other);
    AutoEnhanceSettings& operator=(const AutoEnhanceSettings& other);
    ~AutoEnhanceSettings() override;
};

} // namespace PhotoCore
