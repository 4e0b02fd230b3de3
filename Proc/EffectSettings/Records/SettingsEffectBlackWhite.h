/*
 * Holds the black-and-white effect's threshold and two colours as a settings record. The setters
 * store values as given, with no range check on the threshold. Equality needs all three members
 * equal and compares the double exactly. The FieldTable specialisation below lists the members in
 * declaration order and reaches them through the friend declaration. IsEmpty is not overridden
 * here.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "FieldTable.h"
#include "Proc/Color.h"
#include "Proc/Settings.h"

#include <string>

namespace Proc {

// Parameters of the black-and-white effect: a threshold and the two colours.
class EFFECT_SETTINGS_EXPORT SettingsEffectBlackWhite : public SettingsRecord<SettingsEffectBlackWhite>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_BLACK_WHITE";

    SettingsEffectBlackWhite() = default;
    SettingsEffectBlackWhite(const SettingsEffectBlackWhite&) = default;
    SettingsEffectBlackWhite& operator=(const SettingsEffectBlackWhite&) = default;
    ~SettingsEffectBlackWhite() override;

    bool operator==(const SettingsEffectBlackWhite& other) const
    {
        return m_threshold == other.m_threshold && m_black == other.m_black && m_white == other.m_white;
    }
    bool operator!=(const SettingsEffectBlackWhite& other) const { return !(*this == other); }

    double GetThreshold() const { return m_threshold; }
    void SetThreshold(double threshold) { m_threshold = threshold; }
    Color GetBlack() const { return m_black; }
    void SetBlack(Color black) { m_black = black; }
    Color GetWhite() const { return m_white; }
    void SetWhite(Color white) { m_white = white; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectBlackWhite>;

    // Starts at 0.5, and any double set later is kept unchanged.
    double m_threshold = 0.5;
    // Same byte values as the bi-colour toning's two default colours.
    Color m_black{0x00, 0x00, 0x00, 0xFF};
    Color m_white{0xFF, 0xFF, 0xFF, 0xFF};
};

} // namespace Proc

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectBlackWhite>
{
    using R = Proc::SettingsEffectBlackWhite;
    static constexpr auto kEntries =
        std::make_tuple(KALEON_FIELD(R, m_threshold), KALEON_FIELD(R, m_black), KALEON_FIELD(R, m_white));
};
