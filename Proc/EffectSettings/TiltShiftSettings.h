#pragma once

#include "DetailBlurNoiseFields.h"
#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "Proc/SettingsEffectTiltShift.h"
#include "ShapeMaskFields.h"

namespace PhotoCore {

// An absent "alpha" restores the tilt-shift's own band; the keys inside a present one reset
// to a default-constructed mask's. A failed conversion keeps the value, as for a field.
template <>
struct FieldTable<Proc::SettingsEffectTiltShift>
{
    using R = Proc::SettingsEffectTiltShift;
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD_THROUGH(R, "alpha", GetAlpha, SetAlpha),
                                                     KALEON_FIELD_THROUGH(R, "blur", GetBlur, SetBlur),
                                                     KALEON_FIELD_THROUGH(R, "sharpen", GetSharpen, SetSharpen));
};

// The tilt-shift: a sharp band in a blurred frame.
class EFFECT_SETTINGS_EXPORT TiltShiftSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectTiltShift, TiltShiftSettings>
{
public:
    explicit TiltShiftSettings(const Proc::SettingsEffectTiltShift& settings = Proc::SettingsEffectTiltShift());
    TiltShiftSettings(const TiltShiftSettings& other);
    TiltShiftSettings& operator=(const TiltShiftSettings& other);
    ~TiltShiftSettings() override;
};

} // namespace PhotoCore
