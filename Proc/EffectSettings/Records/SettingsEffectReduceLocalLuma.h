/*
 * Declares the local luma record, which holds an integer rectangle (x, y, width, height) and a
 * strength. All five fields are set only by the constructor. Its defaults are a zero rectangle at
 * the origin and a strength of 1.0, so a default record is not empty. Equality compares all five
 * fields exactly, and FieldTable lists them in declaration order.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "FieldTable.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace Proc {

// Parameters of the local luma reduction: a rectangle and a strength.
class EFFECT_SETTINGS_EXPORT SettingsEffectReduceLocalLuma : public SettingsRecord<SettingsEffectReduceLocalLuma>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_REDUCE_LOCAL_LUMA";

    // explicit stops a single int, taken as x, from converting into a record.
    explicit SettingsEffectReduceLocalLuma(std::int32_t x = 0, std::int32_t y = 0, std::int32_t width = 0,
                                           std::int32_t height = 0, double strength = 1.0);
    SettingsEffectReduceLocalLuma(const SettingsEffectReduceLocalLuma&) = default;
    SettingsEffectReduceLocalLuma& operator=(const SettingsEffectReduceLocalLuma&) = default;
    ~SettingsEffectReduceLocalLuma() override;

    bool operator==(const SettingsEffectReduceLocalLuma& other) const
    {
        return m_x == other.m_x && m_y == other.m_y && m_width == other.m_width && m_height == other.m_height
            && m_strength == other.m_strength;
    }
    bool operator!=(const SettingsEffectReduceLocalLuma& other) const { return !(*this == other); }

    // Whatever the rectangle.
    bool IsEmpty() const override { return m_strength == 0.0; }

    std::int32_t GetX() const { return m_x; }
    void SetX(std::int32_t x) { m_x = x; }
    std::int32_t GetY() const { return m_y; }
    void SetY(std::int32_t y) { m_y = y; }
    std::int32_t GetWidth() const { return m_width; }
    // Width and height accept 0 or negative values, and a zero-size rectangle still leaves the
    // record non-empty.
    void SetWidth(std::int32_t width) { m_width = width; }
    std::int32_t GetHeight() const { return m_height; }
    void SetHeight(std::int32_t height) { m_height = height; }
    double GetStrength() const { return m_strength; }
    void SetStrength(double strength) { m_strength = strength; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectReduceLocalLuma>;

    std::int32_t m_x;
    std::int32_t m_y;
    std::int32_t m_width;
    std::int32_t m_height;
    // This field has no initialiser; the constructor defaults it to 1.0, so only exactly 0.0 or
    // -0.0 makes the record empty.
    double m_strength;
};

} // namespace Proc

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectReduceLocalLuma>
{
    using R = Proc::SettingsEffectReduceLocalLuma;
    static constexpr auto kEntries =
        std::make_tuple(KALEON_FIELD(R, m_x), KALEON_FIELD(R, m_y), KALEON_FIELD(R, m_width),
                        KALEON_FIELD(R, m_height), KALEON_FIELD(R, m_strength));
};
