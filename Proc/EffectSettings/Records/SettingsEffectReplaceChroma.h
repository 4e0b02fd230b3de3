/*
 * Declares the chroma replacement record, which holds two colours, a byte strength, byte value
 * bounds, double threshold bounds, three boolean switches and an integer x, y position. The
 * constructor takes only the two colours, each defaulting to Color::FromUnit of a packed value,
 * and every other field starts from its member initialiser. A strength of 0 makes the record
 * empty, which the default of 255 does not. Equality is defined in the source file, and FieldTable
 * lists all twelve fields in declaration order.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "FieldTable.h"
#include "Proc/Color.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace Proc {

// Parameters of chroma replacement: which colour replaces which, within which value and
// threshold ranges.
// Note: the default maximum threshold (0.0) lies below the default minimum (1.0); nothing
// orders or clamps them.
class EFFECT_SETTINGS_EXPORT SettingsEffectReplaceChroma : public SettingsRecord<SettingsEffectReplaceChroma>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_REPLACE_CHROMA";

    // explicit stops a lone Color converting into a record.
    explicit SettingsEffectReplaceChroma(Color replaceColor = Color::FromUnit(0xFFFFFFFF),
                                         Color baseColor = Color::FromUnit(0xFF000000));
    SettingsEffectReplaceChroma(const SettingsEffectReplaceChroma&) = default;
    SettingsEffectReplaceChroma& operator=(const SettingsEffectReplaceChroma&) = default;
    ~SettingsEffectReplaceChroma() override;

    bool operator==(const SettingsEffectReplaceChroma& other) const;
    bool operator!=(const SettingsEffectReplaceChroma& other) const { return !(*this == other); }

    // Only strength decides this: even with a strength of 1, the record is non-empty whatever its
    // value bounds or thresholds.
    bool IsEmpty() const override { return m_strength == 0; }

    Color GetReplaceColor() const { return m_replaceColor; }
    void SetReplaceColor(Color color) { m_replaceColor = color; }
    Color GetBaseColor() const { return m_baseColor; }
    void SetBaseColor(Color color) { m_baseColor = color; }
    std::uint8_t GetStrength() const { return m_strength; }
    // An int passed here wraps modulo 256, so 256 becomes 0 and makes the record empty.
    void SetStrength(std::uint8_t strength) { m_strength = strength; }
    std::uint8_t GetMaxValue() const { return m_maxValue; }
    // The setters do not keep the minimum at or below the maximum, so 10 and 200 can be stored
    // reversed.
    void SetMaxValue(std::uint8_t maxValue) { m_maxValue = maxValue; }
    std::uint8_t GetMinValue() const { return m_minValue; }
    void SetMinValue(std::uint8_t minValue) { m_minValue = minValue; }
    double GetMaxThreshold() const { return m_maxThreshold; }
    void SetMaxThreshold(double threshold) { m_maxThreshold = threshold; }
    double GetMinThreshold() const { return m_minThreshold; }
    void SetMinThreshold(double threshold) { m_minThreshold = threshold; }
    bool GetUseBaseColor() const { return m_useBaseColor; }
    void SetUseBaseColor(bool use) { m_useBaseColor = use; }
    bool GetKeepLuma() const { return m_keepLuma; }
    void SetKeepLuma(bool keep) { m_keepLuma = keep; }
    bool GetCorrectLuma() const { return m_correctLuma; }
    void SetCorrectLuma(bool correct) { m_correctLuma = correct; }
    std::int32_t GetX() const { return m_x; }
    void SetX(std::int32_t x) { m_x = x; }
    std::int32_t GetY() const { return m_y; }
    void SetY(std::int32_t y) { m_y = y; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectReplaceChroma>;

    // Neither colour has a member initialiser, so the constructor is what always sets them.
    Color m_replaceColor;
    Color m_baseColor;
    std::uint8_t m_strength = 255;
    std::uint8_t m_maxValue = 255;
    std::uint8_t m_minValue = 0;
    double m_maxThreshold = 0.0;
    double m_minThreshold = 1.0;
    bool m_useBaseColor = true;
    bool m_keepLuma = true;
    bool m_correctLuma = false;
    std::int32_t m_x = 0;
    std::int32_t m_y = 0;
};

} // namespace Proc

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectReplaceChroma>
{
    using R = Proc::SettingsEffectReplaceChroma;
    // There are twelve entries, matching the twelve fields that equality compares.
    static constexpr auto kEntries = std::make_tuple(
        KALEON_FIELD(R, m_replaceColor), KALEON_FIELD(R, m_baseColor), KALEON_FIELD(R, m_strength),
        KALEON_FIELD(R, m_maxValue), KALEON_FIELD(R, m_minValue), KALEON_FIELD(R, m_maxThreshold),
        KALEON_FIELD(R, m_minThreshold), KALEON_FIELD(R, m_useBaseColor), KALEON_FIELD(R, m_keepLuma),
        KALEON_FIELD(R, m_correctLuma), KALEON_FIELD(R, m_x), KALEON_FIELD(R, m_y));
};
