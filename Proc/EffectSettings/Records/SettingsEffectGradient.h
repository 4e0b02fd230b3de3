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

// A list of {"key": position, "value": colour} maps in ascending position order, left out
// when there are no stops. Reading a list replaces the stops, so that one can be removed;
// of two elements at one position the later wins. An absent key restores no stops under
// reset; a value that is not a list changes nothing.
template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectGradient>
{
    using R = Proc::SettingsEffectGradient;

    static void ReadStops(R& record, const PropertyTree::Map& map, std::string_view key, const ReadOptions& options);
    static void WriteStops(const R& record, PropertyTree::Map& map, std::string_view key,
                           const WriteOptions& options);

    static constexpr auto kEntries = std::make_tuple(MakeCustom<R>("gradient", &ReadStops, &WriteStops));
};
