/*
 * Declares the split-toning record: two colours with getters and setters, equality on both, and a
 * FieldTable listing them for storage.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "FieldTable.h"
#include "Proc/Color.h"
#include "Proc/Settings.h"

#include <string>

namespace Proc {

// Parameters of split toning: the two toning colours.
class EFFECT_SETTINGS_EXPORT SettingsEffectSplitToning : public SettingsRecord<SettingsEffectSplitToning>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_SPLIT_TONING";

    SettingsEffectSplitToning() = default;
    SettingsEffectSplitToning(const SettingsEffectSplitToning&) = default;
    SettingsEffectSplitToning& operator=(const SettingsEffectSplitToning&) = default;
    ~SettingsEffectSplitToning() override;

    // Both colours must match; with no IsEmpty override here, emptiness is left to the
    // SettingsRecord base.
    bool operator==(const SettingsEffectSplitToning& other) const
    {
        return m_colorFirst == other.m_colorFirst && m_colorSecond == other.m_colorSecond;
    }
    bool operator!=(const SettingsEffectSplitToning& other) const { return !(*this == other); }

    Color GetColorFirst() const { return m_colorFirst; }
    // Setters take any colour; the two are not kept distinct or in any order.
    void SetColorFirst(Color color) { m_colorFirst = color; }
    Color GetColorSecond() const { return m_colorSecond; }
    void SetColorSecond(Color color) { m_colorSecond = color; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectSplitToning>;

    // Defaults come from packed values passed to Color::FromUnit.
    Color m_colorFirst = Color::FromUnit(0xFF000000);
    Color m_colorSecond = Color::FromUnit(0xFFFFFFFF);
};

} // namespace Proc

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectSplitToning>
{
    using R = Proc::SettingsEffectSplitToning;
    // First colour then second, matching declaration order.
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(R, m_colorFirst), KALEON_FIELD(R, m_colorSecond));
};
