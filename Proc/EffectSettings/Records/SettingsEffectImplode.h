/*
 * Declares the implode record, which holds a strength and a Mode choosing between shrinking and
 * expanding. A strength of exactly 0.0, the constructor's default, makes the record empty whatever
 * the mode. Equality compares both fields exactly. EnumNames maps the two modes to their names,
 * and FieldTable lists both fields.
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

// Parameters of the implode distortion: how strongly, and whether inwards or outwards.
class EFFECT_SETTINGS_EXPORT SettingsEffectImplode : public SettingsRecord<SettingsEffectImplode>
{
public:
    // The explicit values 0 and 1 keep each mode's integer fixed.
    enum Mode : std::int32_t { Shrink = 0, Expand = 1 };

    inline static const std::string CLASS_ID = "EFFECT_IMPLODE";

    // Neither field has a member initialiser, so both are set only here; explicit stops a lone
    // double converting into a record.
    explicit SettingsEffectImplode(double strength = 0.0, Mode mode = Shrink);
    SettingsEffectImplode(const SettingsEffectImplode&) = default;
    SettingsEffectImplode& operator=(const SettingsEffectImplode&) = default;
    ~SettingsEffectImplode() override;

    bool operator==(const SettingsEffectImplode& other) const
    {
        return m_strength == other.m_strength && m_mode == other.m_mode;
    }
    bool operator!=(const SettingsEffectImplode& other) const { return !(*this == other); }

    // The test is exact, so a strength of -0.0 is empty too, while 1e-12 is not.
    bool IsEmpty() const override { return m_strength == 0.0; }

    double GetStrength() const { return m_strength; }
    void SetStrength(double strength) { m_strength = strength; }
    Mode GetMode() const { return m_mode; }
    void SetMode(Mode mode) { m_mode = mode; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectImplode>;

    double m_strength;
    Mode m_mode;
};

} // namespace Proc

// Any other name reads as Shrink.
template <>
struct PhotoCore::EnumNames<Proc::SettingsEffectImplode::Mode>
{
    using E = Proc::SettingsEffectImplode::Mode;
    static constexpr std::array<EnumName<E>, 2> kTable{{
        {Proc::SettingsEffectImplode::Shrink, "Shrink"},
        {Proc::SettingsEffectImplode::Expand, "Expand"},
    }};
    static constexpr E kFallback = Proc::SettingsEffectImplode::Shrink;
};

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectImplode>
{
    using R = Proc::SettingsEffectImplode;
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(R, m_strength), KALEON_FIELD(R, m_mode));
};
