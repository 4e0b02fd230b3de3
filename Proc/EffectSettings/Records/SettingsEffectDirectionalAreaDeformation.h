/*
 * Declares the directional area deformation record: a double strength, integer from and to points,
 * and an area size, all zero by default. Equality checks all six fields, but emptiness looks only
 * at the strength. The field table lists the six fields in the order the members are declared.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "FieldTable.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace Proc {

// Parameters of the directional area deformation: an area of the given size pushed from one
// point towards another with a strength.
class EFFECT_SETTINGS_EXPORT SettingsEffectDirectionalAreaDeformation
    : public SettingsRecord<SettingsEffectDirectionalAreaDeformation>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_DIRECTIONAL_AREA_DEFORMATION";

    // Being explicit stops a bare double from converting into a record. Called with no argument,
    // it builds the empty default with strength 0.0.
    explicit SettingsEffectDirectionalAreaDeformation(double strength = 0.0);
    SettingsEffectDirectionalAreaDeformation(const SettingsEffectDirectionalAreaDeformation&) = default;
    SettingsEffectDirectionalAreaDeformation& operator=(const SettingsEffectDirectionalAreaDeformation&) = default;
    ~SettingsEffectDirectionalAreaDeformation() override;

    // The strength exactly (a NaN is never equal), then the points and the size.
    bool operator==(const SettingsEffectDirectionalAreaDeformation& other) const
    {
        return m_strength == other.m_strength && m_fromX == other.m_fromX && m_fromY == other.m_fromY
            && m_toX == other.m_toX && m_toY == other.m_toY && m_size == other.m_size;
    }
    bool operator!=(const SettingsEffectDirectionalAreaDeformation& other) const { return !(*this == other); }

    // Without strength nothing moves, wherever the points are.
    bool IsEmpty() const override { return m_strength == 0.0; }

    double GetStrength() const { return m_strength; }
    void SetStrength(double strength) { m_strength = strength; }
    std::int32_t GetFromX() const { return m_fromX; }
    void SetFromX(std::int32_t x) { m_fromX = x; }
    std::int32_t GetFromY() const { return m_fromY; }
    void SetFromY(std::int32_t y) { m_fromY = y; }
    std::int32_t GetToX() const { return m_toX; }
    void SetToX(std::int32_t x) { m_toX = x; }
    std::int32_t GetToY() const { return m_toY; }
    void SetToY(std::int32_t y) { m_toY = y; }
    std::int32_t GetSize() const { return m_size; }
    void SetSize(std::int32_t size) { m_size = size; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectDirectionalAreaDeformation>;

    // Has no in-class initializer because the constructor always sets it, using 0.0 when no
    // argument is given.
    double m_strength;
    // Each coordinate has its own setter, so moving the start point takes both SetFromX and
    // SetFromY; the same holds for the end point.
    std::int32_t m_fromX = 0;
    std::int32_t m_fromY = 0;
    std::int32_t m_toX = 0;
    std::int32_t m_toY = 0;
    // The setter stores any size as given, including zero or a negative value.
    std::int32_t m_size = 0;
};

} // namespace Proc

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectDirectionalAreaDeformation>
{
    using R = Proc::SettingsEffectDirectionalAreaDeformation;
    // The strength comes first, followed by the points and the size, matching the member order.
    static constexpr auto kEntries =
        std::make_tuple(KALEON_FIELD(R, m_strength), KALEON_FIELD(R, m_fromX), KALEON_FIELD(R, m_fromY),
                        KALEON_FIELD(R, m_toX), KALEON_FIELD(R, m_toY), KALEON_FIELD(R, m_size));
};
