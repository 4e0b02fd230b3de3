/*
 * Declares the acid effect's parameter record, its field table and the settings object that wraps
 * it. The record holds an integer radius and a double sigma, compares equal when both match, and
 * counts as empty when the radius is zero. The FieldTable specialization lists both fields for the
 * reflection base; friendship lets it name the private members. AcidSettings adds no members of
 * its own and passes the record type and itself to EffectSettingsOneInputReflection.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "FieldTable.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace Proc {

// Parameters of the acid effect.
class EFFECT_SETTINGS_EXPORT SettingsEffectAcid : public SettingsRecord<SettingsEffectAcid>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_ACID";

    SettingsEffectAcid() = default;
    SettingsEffectAcid(const SettingsEffectAcid&) = default;
    SettingsEffectAcid& operator=(const SettingsEffectAcid&) = default;
    ~SettingsEffectAcid() override;

    // Sigma is compared as a double with ==, so only exactly equal values match.
    bool operator==(const SettingsEffectAcid& other) const
    {
        return m_radius == other.m_radius && m_sigma == other.m_sigma;
    }
    bool operator!=(const SettingsEffectAcid& other) const { return !(*this == other); }

    // Whatever the sigma, a zero radius does nothing.
    bool IsEmpty() const override { return m_radius == 0; }

    std::int32_t GetRadius() const { return m_radius; }
    void SetRadius(std::int32_t radius) { m_radius = radius; }
    double GetSigma() const { return m_sigma; }
    void SetSigma(double sigma) { m_sigma = sigma; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectAcid>;

    std::int32_t m_radius = 0;
    // A default record has radius 0 and sigma 0.5, so it counts as empty.
    double m_sigma = 0.5;
};

} // namespace Proc

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectAcid>
{
    // Both fields are listed, matching the two members that operator== compares.
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(Proc::SettingsEffectAcid, m_radius),
                                                     KALEON_FIELD(Proc::SettingsEffectAcid, m_sigma));
};

namespace PhotoCore {

class EFFECT_SETTINGS_EXPORT AcidSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectAcid, AcidSettings>
{
public:
    explicit AcidSettings(const Proc::SettingsEffectAcid& settings = Proc::SettingsEffectAcid());
    AcidSettings(const AcidSettings& other);
    AcidSettings& operator=(const AcidSettings& other);
    ~AcidSettings() override;
};

} // namespace PhotoCore
