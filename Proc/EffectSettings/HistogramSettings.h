#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "SettingsEffectHistogram.h"

namespace PhotoCore {

// The histogram: sizes, a sharpen value, a pixel format by name and 64 flag bits.
class EFFECT_SETTINGS_EXPORT HistogramSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectHistogram, HistogramSettings>
{
public:
    explicit HistogramSettings(const Proc::SettingsEffectHistogram& settings = Proc::SettingsEffectHistogram());
    HistogramSettings(const HistogramSettings& other);
    HistogramSettings& operator=(const HistogramSettings& other);
    ~HistogramSettings() override;
};

} // namespace PhotoCore
