/*
 * Declares a settings record that holds one integer strength for the details enhancement.
 * Equality, emptiness and the accessors all work on that single value.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "FieldTable.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace Proc {

// Parameters of the details enhancement; the adjuster nests one.
class EFFECT_SETTINGS_EXPORT SettingsEffectDetailsEnhance : public SettingsRecord<SettingsEffectDetailsEnhance>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_DETAILS";

    SettingsEffectDetailsEnhance() = default;
    SettingsEffectDetailsEnhance(const SettingsEffectDetailsEnhance&) = default;
    SettingsEffectDetailsEnhance& operator=(const SettingsEffectDetailsEnhance&) = default;
    ~SettingsEffectDetailsEnhance() override;

    bool operator==(const SettingsEffectDetailsEnhance& other) const
    {
        return m_strength == other.m_strength;
    }
    bool operator!=(const SettingsEffectDetailsEnhance& other) const { return !(*this == other); }

    // Any nonzero strength, positive or negative, makes the record non-empty.
    bool IsEmpty() const override { return m_strength == 0; }

    std::int32_t GetStrength() const { return m_strength; }
    void SetStrength(std::int32_t strength) { m_strength = strength; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectDetailsEnhance>;

    // Starts at 0, so a default-built record reports itself empty.
    std::int32_t m_strength = 0;
};

} // namespace Proc
