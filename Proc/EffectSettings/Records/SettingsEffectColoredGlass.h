/*
 * Holds the coloured glass's colour and an integer alpha as a settings record. Equality needs both
 * equal. IsEmpty looks only at the integer alpha, so the colour never affects it. The FieldTable
 * specialisation lists colour then alpha and reaches them through the friend declaration.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "FieldTable.h"
#include "Proc/Color.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace Proc {

// Parameters of the coloured glass: the glass colour and how much of it shows.
class EFFECT_SETTINGS_EXPORT SettingsEffectColoredGlass : public SettingsRecord<SettingsEffectColoredGlass>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_COLORED_GLASS";

    SettingsEffectColoredGlass() = default;
    SettingsEffectColoredGlass(const SettingsEffectColoredGlass&) = default;
    SettingsEffectColoredGlass& operator=(const SettingsEffectColoredGlass&) = default;
    ~SettingsEffectColoredGlass() override;

    bool operator==(const SettingsEffectColoredGlass& other) const
    {
        return m_color == other.m_color && m_alpha == other.m_alpha;
    }
    bool operator!=(const SettingsEffectColoredGlass& other) const { return !(*this == other); }

    // Fully clear glass, whatever its colour's own alpha byte.
    bool IsEmpty() const override { return m_alpha == 0; }

    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    std::int32_t GetAlpha() const { return m_alpha; }
    void SetAlpha(std::int32_t alpha) { m_alpha = alpha; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectColoredGlass>;

    // Starts as whatever Color's default constructor gives.
    Color m_color;
    // Zero by default, so a fresh record is empty. Nothing clamps the value, so any non-zero
    // value, negatives such as -5 included, makes the record non-empty.
    std::int32_t m_alpha = 0;
};

} // namespace Proc

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectColoredGlass>
{
    using R = Proc::SettingsEffectColoredGlass;
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(R, m_color), KALEON_FIELD(R, m_alpha));
};
