#pragma once

#include "EffectSettingsGlobal.h"
#include "EnumNames.h"
#include "FieldTable.h"
#include "Proc/Settings.h"

#include <array>
#include <cstdint>
#include <string>

namespace Proc {

// Parameters of the pixelate effect: the block strength and how the image is scaled down
// and back up.
class EFFECT_SETTINGS_EXPORT SettingsEffectPixelate : public SettingsRecord<SettingsEffectPixelate>
{
public:
    enum ScaleMethod : std::int32_t {
        enFastBilinear = 0,
        enBilinear = 1,
        enBicubic = 2,
        enX = 3,
        enPoint = 4,
        enArea = 5,
        enBicublin = 6,
        enGauss = 7,
        enSinc = 8,
        enLanczos = 9,
        enSpline = 10,
    };

    inline static const std::string CLASS_ID = "EFFECT_PIXELATE";

    SettingsEffectPixelate() = default;
    SettingsEffectPixelate(const SettingsEffectPixelate&) = default;
    SettingsEffectPixelate& operator=(const SettingsEffectPixelate&) = default;
    ~SettingsEffectPixelate() override;

    // Strengths equal (an infinity too) or closer than 0.00001 are equal (a NaN never is); the
    // methods exactly.
    bool operator==(const SettingsEffectPixelate& other) const;
    bool operator!=(const SettingsEffectPixelate& other) const { return !(*this == other); }

    // A strength below 0.00001, negative ones included, makes no visible blocks.
    bool IsEmpty() const override;

    double GetStrength() const { return m_strength; }
    void SetStrength(double strength) { m_strength = strength; }
    ScaleMethod GetMethodDownscale() const { return m_methodDownscale; }
    void SetMethodDownscale(ScaleMethod method) { m_methodDownscale = method; }
    ScaleMethod GetMethodUpscale() const { return m_methodUpscale; }
    void SetMethodUpscale(ScaleMethod method) { m_methodUpscale = method; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectPixelate>;

    double m_strength = 0.0;
    ScaleMethod m_methodDownscale = enBilinear;
    ScaleMethod m_methodUpscale = enPoint;
};

} // namespace Proc

// Any other name reads as enFastBilinear.
template <>
struct PhotoCore::EnumNames<Proc::SettingsEffectPixelate::ScaleMethod>
{
    using E = Proc::SettingsEffectPixelate::ScaleMethod;
    static constexpr std::array<EnumName<E>, 11> kTable{{
        {Proc::SettingsEffectPixelate::enFastBilinear, "enFastBilinear"},
        {Proc::SettingsEffectPixelate::enBilinear, "enBilinear"},
        {Proc::SettingsEffectPixelate::enBicubic, "enBicubic"},
        {Proc::SettingsEffectPixelate::enX, "enX"},
        {Proc::SettingsEffectPixelate::enPoint, "enPoint"},
        {Proc::SettingsEffectPixelate::enArea, "enArea"},
        {Proc::SettingsEffectPixelate::enBicublin, "enBicublin"},
        {Proc::SettingsEffectPixelate::enGauss, "enGauss"},
        {Proc::SettingsEffectPixelate::enSinc, "enSinc"},
        {Proc::SettingsEffectPixelate::enLanczos, "enLanczos"},
        {Proc::SettingsEffectPixelate::enSpline, "enSpline"},
    }};
    static constexpr E kFallback = Proc::SettingsEffectPixelate::enFastBilinear;
};

// The default test is exact, though equality has a tolerance: a strength of 0.000005 is saved.
template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectPixelate>
{
    using R = Proc::SettingsEffectPixelate;
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(R, m_strength), KALEON_FIELD(R, m_methodDownscale),
                                                     KALEON_FIELD(R, m_methodUpscale));
};
