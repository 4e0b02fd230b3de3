#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "FieldTable.h"
#include "Proc/SettingsEffectFishEye.h"

namespace PhotoCore {

// The deviation is saved as stored, not scaled by the intensity, so that saving and loading
// do not compound the intensity.
template <>
struct FieldTable<Proc::SettingsEffectFishEye>
{
    using R = Proc::SettingsEffectFishEye;
    static constexpr auto kEntries = std::make_tuple(MakeAccessor<R>("deviation", &R::SetDeviation, &R::GetDeviation),
                                                     MakeAccessor<R>("intensity", &R::SetIntensity, &R::GetIntensity));
};

// The fish-eye distortion.
class EFFECT_SETTINGS_EXPORT FishEyeSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectFishEye, FishEyeSettings>
{
public:
    explicit FishEyeSettings(const Proc::SettingsEffectFishEye& settings = Proc::SettingsEffectFishEye());
    FishEyeSettings(const FishEyeSettings& other);
    FishEyeSettings& operator=(const FishEyeSettings& other);
    ~FishEyeSettings() override;
};

} // namespace PhotoCore
