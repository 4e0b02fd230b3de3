#pragma once

#include "EffectSettingsGlobal.h"
#include "FieldTable.h"
#include "Proc/Color.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <map>
#include <string>

namespace Proc {

// The stops of a colour gradient: a colour at each position from 0 to 255, in ascending order.
using GradientStops = std::map<std::uint8_t, Color>;

// Parameters of the gradient effect.
class EFFECT_SETTINGS_EXPORT SettingsEffectGradient : public SettingsRecord<SettingsEffectGradient>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_GRADIENT";

    SettingsEffectGradient() = default;
    SettingsEffectGradient(const SettingsEffectGradient&) = default;
    SettingsEffectGradient& operator=(const SettingsEffectGradient&) = default;
    ~SettingsEffectGradient() override;

    // The same stops: positions and all four colour bytes.
    bool operator==(const SettingsEffectGradient& other) const { return m_gradient == other.m_gradient; }
    bool operator!=(const SettingsEffectGradient& other) const { return !(*this == other); }

    bool IsEmpty() const override { return m_gradient.empty(); }

    const GradientStops& GetGradient() const { return m_gradient; }
    void SetGradient(const GradientStops& gradient) { m_gradient = gradient; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectGradient>;

    GradientStops m_gradient;
};

} // namespace Proc
