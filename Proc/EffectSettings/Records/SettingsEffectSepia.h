/*
 * Declares the sepia record: one double threshold with exact equality and an emptiness test at
 * zero, plus a one-entry FieldTable naming that private member.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "FieldTable.h"
#include "Proc/Settings.h"

#include <string>

namespace Proc {

// Parameters of sepia toning.
class EFFECT_SETTINGS_EXPORT SettingsEffectSepia : public SettingsRecord<SettingsEffectSepia>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_SEPIA";

    SettingsEffectSepia() = default;
    SettingsEffectSepia(const SettingsEffectSepia&) = default;
    SettingsEffectSepia& operator=(const SettingsEffectSepia&) = default;
    ~SettingsEffectSepia() override;

    // Exactly: a NaN threshold equals nothing, not even itself.
    bool operator==(const SettingsEffectSepia& other) const { return m_threshold == other.m_threshold; }
    bool operator!=(const SettingsEffectSepia& other) const { return !(*this == other); }

    // -0.0 is empty too; a NaN is not.
    bool IsEmpty() const override { return m_threshold == 0.0; }

    double GetThreshold() const { return m_threshold; }
    // No range check: a negative threshold is stored as is and is not empty.
    void SetThreshold(double threshold) { m_threshold = threshold; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectSepia>;

    // Zero default, so a new record reports empty.
    double m_threshold = 0.0;
};

} // namespace Proc

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectSepia>
{
    // One entry, so the record's only stored field is the threshold.
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(Proc::SettingsEffectSepia, m_threshold));
};
