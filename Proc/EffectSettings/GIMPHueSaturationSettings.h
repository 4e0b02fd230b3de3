#pragma once

#include "ColourToneFields.h"
#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "FieldTable.h"
#include "Proc/SettingsEffectGIMPHueSaturation.h"

namespace PhotoCore {

namespace detail {

// The master range's value of one of the record's per-range getter and setter pairs.
template <auto Get, auto Set>
struct MasterRange
{
    using R = Proc::SettingsEffectGIMPHueSaturation;
    static float Load(const R& record) { return (record.*Get)(R::Master); }
    static void Store(R& record, float value) { (record.*Set)(R::Master, value); }
};

template <auto Get, auto Set>
using MasterRangeAccessor = FunctionAccessor<Proc::SettingsEffectGIMPHueSaturation, float,
                                             &MasterRange<Get, Set>::Load, &MasterRange<Get, Set>::Store>;

} // namespace detail

template <>
struct FieldTable<Proc::SettingsEffectGIMPHueSaturation>
{
    using R = Proc::SettingsEffectGIMPHueSaturation;
    static constexpr auto kEntries = std::make_tuple(
        MakeCustomOf<R, detail::MasterRangeAccessor<&R::GetHue, &R::SetHue>>("hueMaster"),
        MakeCustomOf<R, detail::MasterRangeAccessor<&R::GetLightness, &R::SetLightness>>("lightnessMaster"),
        MakeCustomOf<R, detail::MasterRangeAccessor<&R::GetSaturation, &R::SetSaturation>>("saturationMaster"),
        MakeAccessor<R>("intensity", &R::SetIntensity, &R::GetIntensity),
        MakeAccessor<R>("overlap", &R::SetOverlap, &R::GetOverlap));
};

// Hue and saturation of the master range, an intensity and an overlap. The record's other
// ranges are neither saved nor reached by name; copies and comparisons still carry them.
class EFFECT_SETTINGS_EXPORT GIMPHueSaturationSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectGIMPHueSaturation, GIMPHueSaturationSettings>
{
public:
    explicit GIMPHueSaturationSettings(
        const Proc::SettingsEffectGIMPHueSaturation& settings = Proc::SettingsEffectGIMPHueSaturation());
    GIMPHueSaturationSettings(const GIMPHueSaturationSettings& other);
    GIMPHueSaturationSettings& operator=(const GIMPHueSaturationSettings& other);
    ~GIMPHueSaturationSettings() override;
};

} // namespace PhotoCore
