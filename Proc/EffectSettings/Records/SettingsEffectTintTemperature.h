/*
 * Declares the tint and temperature record: two int32 values, equality on both, empty only when
 * both are zero, and a FieldTable listing them.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "FieldTable.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace Proc {

// Parameters of the tint and colour-temperature correction.
class EFFECT_SETTINGS_EXPORT SettingsEffectTintTemperature : public SettingsRecord<SettingsEffectTintTemperature>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_TINT_TEMPERATURE";

    SettingsEffectTintTemperature() = default;
    SettingsEffectTintTemperature(const SettingsEffectTintTemperature&) = default;
    SettingsEffectTintTemperature& operator=(const SettingsEffectTintTemperature&) = default;
    ~SettingsEffectTintTemperature() override;

    bool operator==(const SettingsEffectTintTemperature& other) const
    {
        return m_tint == other.m_tint && m_temperature == other.m_temperature;
    }
    bool operator!=(const SettingsEffectTintTemperature& other) const { return !(*this == other); }

    // Both must be zero: tint 0 with temperature 5 still counts as a change.
    bool IsEmpty() const override { return m_tint == 0 && m_temperature == 0; }

    std::int32_t GetTint() const { return m_tint; }
    // Setters accept any int32, negative included; no range is enforced here.
    void SetTint(std::int32_t tint) { m_tint = tint; }
    std::int32_t GetTemperature() const { return m_temperature; }
    void SetTemperature(std::int32_t temperature) { m_temperature = temperature; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectTintTemperature>;

    // Zero defaults make a fresh record empty.
    std::int32_t m_tint = 0;
    std::int32_t m_temperature = 0;
};

} // namespace Proc

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectTintTemperature>
{
    using R = Proc::SettingsEffectTintTemperature;
    // Tint then temperature, in declaration order; the friend declaration lets these entries name
    // private members.
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(R, m_tint), KALEON_FIELD(R, m_temperature));
};
