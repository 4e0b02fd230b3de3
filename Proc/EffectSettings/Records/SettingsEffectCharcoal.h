/*
 * Holds the charcoal effect's integer radius and double sigma as a settings record, with getters
 * and setters that do no checking. Equality needs both equal, and IsEmpty tests only the radius.
 * The FieldTable specialisation lists radius then sigma through the friend declaration.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "FieldTable.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace Proc {

// Parameters of the charcoal drawing effect; also the charcoal part of the sketch.
class EFFECT_SETTINGS_EXPORT SettingsEffectCharcoal : public SettingsRecord<SettingsEffectCharcoal>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_CHARCOAL";

    SettingsEffectCharcoal() = default;
    SettingsEffectCharcoal(const SettingsEffectCharcoal&) = default;
    SettingsEffectCharcoal& operator=(const SettingsEffectCharcoal&) = default;
    ~SettingsEffectCharcoal() override;

    // The sigma compares exactly.
    bool operator==(const SettingsEffectCharcoal& other) const
    {
        return m_radius == other.m_radius && m_sigma == other.m_sigma;
    }
    bool operator!=(const SettingsEffectCharcoal& other) const { return !(*this == other); }

    // A zero radius draws nothing, whatever the sigma.
    bool IsEmpty() const override { return m_radius == 0; }

    // Any int32 is stored, negatives included, and a negative radius does not count as empty.
    std::int32_t GetRadius() const { return m_radius; }
    void SetRadius(std::int32_t radius) { m_radius = radius; }
    double GetSigma() const { return m_sigma; }
    void SetSigma(double sigma) { m_sigma = sigma; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectCharcoal>;

    // The zero default radius makes a fresh record empty, even though the sigma defaults to 0.5.
    std::int32_t m_radius = 0;
    double m_sigma = 0.5;
};

} // namespace Proc

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectCharcoal>
{
    using R = Proc::SettingsEffectCharcoal;
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(R, m_radius), KALEON_FIELD(R, m_sigma));
};
