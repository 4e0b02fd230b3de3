#pragma once

#include "SettingsEffectSegmentation.h"
#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"

namespace PhotoCore {

// Segmentation into foreground and background; the model file is never saved.
class EFFECT_SETTINGS_EXPORT SegmentationSettings
    : public EffectSettingsTwoInputReflection<Proc::SettingsEffectSegmentation, SegmentationSettings>
{
public:
    explicit SegmentationSettings(const Proc::SettingsEffectSegmentation& settings = Proc::SettingsEffectSegmentation());
    SegmentationSettings(const SegmentationSettings& other);
    SegmentationSettings& operator=(const SegmentationSettings& other);
    ~SegmentationSettings() override;
};

} // namespace PhotoCore
