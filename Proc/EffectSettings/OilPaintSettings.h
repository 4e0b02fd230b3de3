#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "FieldTable.h"
#include "Proc/SettingsEffectOilPaint.h"

namespace PhotoCore {

// The radius is saved as stored, not scaled by the intensity, so that saving and loading do
// not compound the intensity.
template <>
struct FieldTable<Proc::SettingsEffectOilPaint>
{
    using R = Proc::SettingsEffectOilPaint;
    static constexpr auto kEntries =
        std::make_tuple(KALEON_FIELD(R, m_radius), MakeAccessor<R>("intensity", &R::SetIntensity, &R::GetIntensity));
};

// The oil paint.
class EFFECT_SETTINGS_EXPORT OilPaintSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectOilPaint, OilPaintSettings>
{
public:
    explicit OilPaintSettings(const Proc::SettingsEffectOilPaint& settings = Proc::SettingsEffectOilPaint());
    OilPaintSettings(const OilPaintSettings& other);
    OilPaintSettings& operator=(const OilPaintSettings& other);
    ~OilPaintSettings() override;
};

} // namespace PhotoCore
