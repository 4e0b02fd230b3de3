/*
 * Holds a ReducedColor choice and a double threshold for the colour reduction, as a settings
 * record. The enum is paired with an EnumNames specialisation that gives each value its spelling
 * and names a fallback. The FieldTable specialisation lists the threshold first and the colour
 * second, the reverse of the order equality checks them in. IsEmpty is not overridden, so the
 * base's rule applies.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "EnumNames.h"
#include "FieldTable.h"
#include "Proc/Settings.h"

#include <array>
#include <cstdint>
#include <string>

namespace Proc {

// Parameters of the colour reduction: which colour is reduced, above which threshold.
class EFFECT_SETTINGS_EXPORT SettingsEffectColorReduce : public SettingsRecord<SettingsEffectColorReduce>
{
public:
    // Fixed int32 values 0 to 2. The EnumNames table below pairs each value with its own spelling.
    enum ReducedColor : std::int32_t { Red = 0, Green = 1, Blue = 2 };

    inline static const std::string CLASS_ID = "EFFECT_COLOR_REDUCE";

    constexpr SettingsEffectColorReduce() = default;
    SettingsEffectColorReduce(const SettingsEffectColorReduce&) = default;
    SettingsEffectColorReduce& operator=(const SettingsEffectColorReduce&) = default;
    ~SettingsEffectColorReduce() override;

    bool operator==(const SettingsEffectColorReduce& other) const
    {
        return m_reducedColor == other.m_reducedColor && m_threshold == other.m_threshold;
    }
    bool operator!=(const SettingsEffectColorReduce& other) const { return !(*this == other); }

    double GetThreshold() const { return m_threshold; }
    void SetThreshold(double threshold) { m_threshold = threshold; }
    ReducedColor GetReducedColor() const { return m_reducedColor; }
    void SetReducedColor(ReducedColor color) { m_reducedColor = color; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectColorReduce>;

    // Starts at 1.2, and the setter stores any double unchecked.
    double m_threshold = 1.2;
    ReducedColor m_reducedColor = Red;
};

} // namespace Proc

template <>
struct PhotoCore::EnumNames<Proc::SettingsEffectColorReduce::ReducedColor>
{
    using E = Proc::SettingsEffectColorReduce::ReducedColor;
    // The array size must match the entries. Adding a fourth entry while the size stays 3 fails to
    // compile, and a size of 4 with three entries leaves a value-initialised last element.
    static constexpr std::array<EnumName<E>, 3> kTable{{
        {Proc::SettingsEffectColorReduce::Red, "Red"},
        {Proc::SettingsEffectColorReduce::Green, "Green"},
        {Proc::SettingsEffectColorReduce::Blue, "Blue"},
    }};
    // Red, the same as the member's default.
    static constexpr E kFallback = Proc::SettingsEffectColorReduce::Red;
};

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectColorReduce>
{
    using R = Proc::SettingsEffectColorReduce;
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(R, m_threshold), KALEON_FIELD(R, m_reducedColor));
};
