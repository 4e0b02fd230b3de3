/*
 * Holds the adaptive blur's radius and sigma as a settings record, with getters and setters that
 * store values as given. Equality compares both doubles exactly, and IsEmpty treats a zero in
 * either one as no blur. The FieldTable specialisation lists radius then sigma and reaches them
 * through the friend declaration.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "FieldTable.h"
#include "Proc/Settings.h"

#include <string>

namespace Proc {

// Parameters of the adaptive blur.
class EFFECT_SETTINGS_EXPORT SettingsEffectBlurAdaptive : public SettingsRecord<SettingsEffectBlurAdaptive>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_BLUR_ADAPTIVE";

    SettingsEffectBlurAdaptive() = default;
    SettingsEffectBlurAdaptive(const SettingsEffectBlurAdaptive&) = default;
    SettingsEffectBlurAdaptive& operator=(const SettingsEffectBlurAdaptive&) = default;
    ~SettingsEffectBlurAdaptive() override;

    // Exact: a NaN member makes a record unequal even to its copy.
    bool operator==(const SettingsEffectBlurAdaptive& other) const
    {
        return m_radius == other.m_radius && m_sigma == other.m_sigma;
    }
    bool operator!=(const SettingsEffectBlurAdaptive& other) const { return !(*this == other); }

    // Either zero is enough: radius 3.0 with sigma 0.0 is empty. A negative zero also matches, but
    // NaN does not, because NaN == 0.0 is false.
    bool IsEmpty() const override { return m_radius == 0.0 || m_sigma == 0.0; }

    double GetRadius() const { return m_radius; }
    void SetRadius(double radius) { m_radius = radius; }
    double GetSigma() const { return m_sigma; }
    void SetSigma(double sigma) { m_sigma = sigma; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectBlurAdaptive>;

    // Neither default is zero, so a fresh record is not empty.
    double m_radius = 3.0;
    double m_sigma = 1.0;
};

} // namespace Proc

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectBlurAdaptive>
{
    using R = Proc::SettingsEffectBlurAdaptive;
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(R, m_radius), KALEON_FIELD(R, m_sigma));
};
