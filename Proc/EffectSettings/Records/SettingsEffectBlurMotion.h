/*
 * Holds the motion blur's integer radius, its sigma and its angle as a settings record. Equality
 * needs all three equal and compares the doubles exactly. IsEmpty checks only the radius. The
 * FieldTable specialisation lists radius, sigma and angle in that order through the friend
 * declaration.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "FieldTable.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace Proc {

// Parameters of the motion blur.
class EFFECT_SETTINGS_EXPORT SettingsEffectBlurMotion : public SettingsRecord<SettingsEffectBlurMotion>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_BLUR_MOTION";

    SettingsEffectBlurMotion() = default;
    SettingsEffectBlurMotion(const SettingsEffectBlurMotion&) = default;
    SettingsEffectBlurMotion& operator=(const SettingsEffectBlurMotion&) = default;
    ~SettingsEffectBlurMotion() override;

    // Exact: a NaN member makes a record unequal even to its copy.
    bool operator==(const SettingsEffectBlurMotion& other) const
    {
        return m_radius == other.m_radius && m_sigma == other.m_sigma && m_angle == other.m_angle;
    }
    bool operator!=(const SettingsEffectBlurMotion& other) const { return !(*this == other); }

    // Only the radius moves pixels, so the default is empty.
    bool IsEmpty() const override { return m_radius == 0; }

    // The radius is a 32-bit integer here, unlike the adaptive blur's double radius.
    std::int32_t GetRadius() const { return m_radius; }
    void SetRadius(std::int32_t radius) { m_radius = radius; }
    double GetSigma() const { return m_sigma; }
    void SetSigma(double sigma) { m_sigma = sigma; }
    double GetAngle() const { return m_angle; }
    void SetAngle(double angle) { m_angle = angle; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectBlurMotion>;

    // Radius 0 is empty with any sigma or angle. A negative radius such as -2 is not empty, since
    // only an exact zero matches.
    std::int32_t m_radius = 0;
    double m_sigma = 0.0;
    double m_angle = 0.0;
};

} // namespace Proc

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectBlurMotion>
{
    using R = Proc::SettingsEffectBlurMotion;
    static constexpr auto kEntries =
        std::make_tuple(KALEON_FIELD(R, m_radius), KALEON_FIELD(R, m_sigma), KALEON_FIELD(R, m_angle));
};
