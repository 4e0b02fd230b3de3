/*
 * Declares the split-toning wrapper over its record, with only constructors, copy and destructor;
 * all other behaviour comes from the reflection base.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "SettingsEffectSplitToning.h"

namespace PhotoCore {

// Split toning with two colours.
class EFFECT_SETTINGS_EXPORT SplitToningSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectSplitToning, SplitToningSettings>
{
public:
    // With no argument it starts from a default-constructed record.
    explicit SplitToningSettings(const Proc::SettingsEffectSplitToning& settings = Proc::SettingsEffectSplitToning());
    SplitToningSettings(const SplitToningSettings& other);
    SplitToningSettings& operator=(const SplitToningSettings& other);
    ~SplitToningSettings() override;
};

} // namespace PhotoCore
