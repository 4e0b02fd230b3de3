/*
 * Declares the extended details enhancement record, which keeps a single double strength. It also
 * registers that field as the only entry in the record's field table. Equality and emptiness both
 * look only at the strength.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "FieldTable.h"
#include "Proc/Settings.h"

#include <string>

namespace Proc {

// Parameters of the extended details enhancement: a fractional strength.
class EFFECT_SETTINGS_EXPORT SettingsEffectDetailsEnhanceEx : public SettingsRecord<SettingsEffectDetailsEnhanceEx>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_DETAILS_EX";

    SettingsEffectDetailsEnhanceEx() = default;
    SettingsEffectDetailsEnhanceEx(const SettingsEffectDetailsEnhanceEx&) = default;
    SettingsEffectDetailsEnhanceEx& operator=(const SettingsEffectDetailsEnhanceEx&) = default;
    ~SettingsEffectDetailsEnhanceEx() override;

    bool operator==(const SettingsEffectDetailsEnhanceEx& other) const
    {
        // Exact comparison: a NaN strength never compares equal, so such a record differs even
        // from its own copy.
        return m_strength == other.m_strength;
    }
    bool operator!=(const SettingsEffectDetailsEnhanceEx& other) const { return !(*this == other); }

    // Since -0.0 == 0.0, a negative zero is also empty, while any tiny nonzero strength is not.
    bool IsEmpty() const override { return m_strength == 0.0; }

    double GetStrength() const { return m_strength; }
    void SetStrength(double strength) { m_strength = strength; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectDetailsEnhanceEx>;

    double m_strength = 0.0;
};

} // namespace Proc

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectDetailsEnhanceEx>
{
    using R = Proc::SettingsEffectDetailsEnhanceEx;
    // The private strength is the single entry, reachable here through the friend declaration
    // above.
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(R, m_strength));
};
