#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "SettingsEffectSepia.h"

namespace PhotoCore {

// Sepia toning with a threshold. Never empty itself, even where its record is.
class EFFECT_SETTINGS_EXPORT SepiaSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectSepia, SepiaSettings>
{
public:
    explicit SepiaSettings(const Proc::SettingsEffectSepia& settings = Proc::SettingsEffectSepia());
    SepiaSettings(const SepiaSettings& other);
    SepiaSettings& operator=(const SepiaSettings& other);
    ~SepiaSettings() override;
};

} // namespace PhotoCore
