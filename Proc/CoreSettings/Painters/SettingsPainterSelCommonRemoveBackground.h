#pragma once

#include "CoreSettingsGlobal.h"
#include "FieldTable.h"
#include "Painters/SettingsPainter.h"

#include <cstdint>

namespace PhotoCore {

// The brushes and the eraser of the background-removal tool: a painter with the smoothing of
// the selection boundary (any value is kept). Used only as a base; no class id of its own.
class CORE_SETTINGS_EXPORT SettingsPainterSelCommonRemoveBackground : public SettingsPainter
{
public:
    SettingsPainterSelCommonRemoveBackground() = default;

    // The base keys, then "smoothBoundary" unless it is 0.
    void Serialize(PropertyTree& tree) const override;
    // The base keys, then "smoothBoundary" (absent: 0).
    void Deserialize(const PropertyTree& tree) override;

    int GetSmoothBoundary() const { return m_smoothBoundary; }
    void SetSmoothBoundary(int smoothBoundary) { m_smoothBoundary = smoothBoundary; }

private:
    friend struct FieldTable<SettingsPainterSelCommonRemoveBackground>;

    std::int32_t m_smoothBoundary = 0;
};

} // namespace PhotoCore
