#pragma once

#include "CoreSettingsGlobal.h"
#include "FieldTable.h"
#include "Painters/SettingsPainter.h"

#include <cstdint>

namespace PhotoCore {

// A painter with a brush opacity in percent (any value is kept). Used only as a base; it
// has no class id of its own.
class CORE_SETTINGS_EXPORT SettingsPainterSelBrushNonIndexed : public SettingsPainter
{
public:
    SettingsPainterSelBrushNonIndexed() = default;

    // The base keys, then "opacityPct" unless it is 100.
    void Serialize(PropertyTree& tree) const override;
    // The base keys, then "opacityPct" (absent: 100).
    void Deserialize(const PropertyTree& tree) override;

    int GetOpacityPct() const { return m_opacityPct; }
    void SetOpacityPct(int opacityPct) { m_opacityPct = opacityPct; }

private:
    friend struct FieldTable<SettingsPainterSelBrushNonIndexed>;

    std::int32_t m_opacityPct = 100;
};

} // namespace PhotoCore
