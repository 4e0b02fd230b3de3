/*
 * Declares the vibrance record: one int32 strength with equality on it and emptiness at zero;
 * FieldTable is a friend so it can name the private member.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "FieldTable.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace Proc {

// Parameters of the vibrance effect; the adjuster nests one.
class EFFECT_SETTINGS_EXPORT SettingsEffectVibrance : public SettingsRecord<SettingsEffectVibrance>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_VIBRANCE";

    SettingsEffectVibrance() = default;
    SettingsEffectVibrance(const SettingsEffectVibrance&) = default;
    SettingsEffectVibrance& operator=(const SettingsEffectVibrance&) = default;
    ~SettingsEffectVibrance() override;

    bool operator==(const SettingsEffectVibrance& other) const
    {
        return m_strength == other.m_strength;
    }
    bool operator!=(const SettingsEffectVibrance& other) const { return !(*this == other); }

    // Any nonzero strength, negative too, makes the record non-empty.
    bool IsEmpty() const override { return m_strength == 0; }

    std::int32_t GetStrength() const { return m_strength; }
    void SetStrength(std::int32_t strength) { m_strength = strength; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectVibrance>;

    // Zero default: a new record is empty.
    std::int32_t m_strength = 0;
};

} // namespace Proc
