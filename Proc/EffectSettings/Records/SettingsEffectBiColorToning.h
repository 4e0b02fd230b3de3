/*
 * Holds two colours for the bi-colour toning effect as a settings record. The getters and setters
 * store colours as given, and equality compares both colours exactly. A FieldTable specialisation
 * lists the two members in order through KALEON_FIELD, and the friend declaration lets it reach
 * them while they stay private. IsEmpty is not overridden here, so the base's rule applies.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "FieldTable.h"
#include "Proc/Color.h"
#include "Proc/Settings.h"

#include <string>

namespace Proc {

// Parameters of the bi-colour toning: the two colours mapped to dark and light.
class EFFECT_SETTINGS_EXPORT SettingsEffectBiColorToning : public SettingsRecord<SettingsEffectBiColorToning>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_BI_COLOR_TONING";

    SettingsEffectBiColorToning() = default;
    SettingsEffectBiColorToning(const SettingsEffectBiColorToning&) = default;
    SettingsEffectBiColorToning& operator=(const SettingsEffectBiColorToning&) = default;
    ~SettingsEffectBiColorToning() override;

    bool operator==(const SettingsEffectBiColorToning& other) const
    {
        return m_colorFirst == other.m_colorFirst && m_colorSecond == other.m_colorSecond;
    }
    bool operator!=(const SettingsEffectBiColorToning& other) const { return !(*this == other); }

    Color GetColorFirst() const { return m_colorFirst; }
    void SetColorFirst(Color colorFirst) { m_colorFirst = colorFirst; }
    Color GetColorSecond() const { return m_colorSecond; }
    void SetColorSecond(Color colorSecond) { m_colorSecond = colorSecond; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectBiColorToning>;

    // These two defaults hold the same byte values as the black-and-white record's black and white
    // defaults.
    Color m_colorFirst{0x00, 0x00, 0x00, 0xFF};
    Color m_colorSecond{0xFF, 0xFF, 0xFF, 0xFF};
};

} // namespace Proc

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectBiColorToning>
{
    using R = Proc::SettingsEffectBiColorToning;
    // The entries follow the member declarations, first colour then second.
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(R, m_colorFirst), KALEON_FIELD(R, m_colorSecond));
};
