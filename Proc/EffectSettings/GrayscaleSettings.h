#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "SettingsEffectGrayscale.h"

namespace PhotoCore {

// The conversion to gray by one of the named methods. Never empty itself, even where its
// record is.
class EFFECT_SETTINGS_EXPORT GrayscaleSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectGrayscale, GrayscaleSettings>
{
public:
    explicit GrayscaleSettings(const Proc::SettingsEffectGrayscale& settings = Proc::SettingsEffectGrayscale());
    GrayscaleSettings(const GrayscaleSettings& other);
    GrayscaleSettings& operator=(const GrayscaleSettings& other);
    ~GrayscaleSettings() override;
};

} // namespace PhotoCore
