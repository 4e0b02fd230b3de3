#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "SettingsEffectGuidedFilter.h"

namespace PhotoCore {

// The guided filter. Not in the effect registry: made only by its constructors, Create and CreateBase.
class EFFECT_SETTINGS_EXPORT GuidedFilterSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectGuidedFilter, GuidedFilterSettings>
{
public:
    explicit GuidedFilterSettings(const Proc::SettingsEffectGuidedFilter& settings = Proc::SettingsEffectGuidedFilter());
    GuidedFilterSettings(const GuidedFilterSettings& other);
    GuidedFilterSettings& operator=(const GuidedFilterSettings& other);
    ~GuidedFilterSettings() override;
};

} // namespace PhotoCore
