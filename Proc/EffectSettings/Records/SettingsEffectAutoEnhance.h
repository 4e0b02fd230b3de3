/*
 * Holds the single intensity of automatic enhancement and saves it as one directly read member.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "FieldTable.h"
#include "Proc/Settings.h"

#include <string>

namespace Proc {

// Parameters of the automatic enhancement.
class EFFECT_SETTINGS_EXPORT SettingsEffectAutoEnhance : public SettingsRecord<SettingsEffectAutoEnhance>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_AUTO_ENHANCE";

    SettingsEffectAutoEnhance() = default;
    SettingsEffectAutoEnhance(const SettingsEffectAutoEnhance&) = default;
    SettingsEffectAutoEnhance& operator=(const SettingsEffectAutoEnhance&) = default;
    ~SettingsEffectAutoEnhance() override;

    // Compares the one double exactly, so 100.0 and 100.000001 differ.
    bool operator==(const SettingsEffectAutoEnhance& other) const
    {
        return m_intensity == other.m_intensity;
    }
    bool operator!=(const SettingsEffectAutoEnhance& other) const { return !(*this == other); }

    double GetIntensity() const { return m_intensity; }
    void SetIntensity(double intensity) { m_intensity = intensity; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectAutoEnhance>;

    // Starts at 100.0.
    double m_intensity = 100.0;
};

} // namespace Proc

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectAutoEnhance>
{
    using R = Proc::SettingsEffectAutoEnhance;
    // Read straight into the member, so loading never calls SetIntensity.
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(R, m_intensity));
};
