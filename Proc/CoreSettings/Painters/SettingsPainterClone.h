#pragma once

#include "CoreSettingsGlobal.h"
#include "FieldTable.h"
#include "Painters/RegisteredPainter.h"
#include "Painters/SettingsPainterSelBrushNonIndexed.h"

#include <cstdint>
#include <string>

namespace PhotoCore {

// The clone tool: an opacity painter with the offset of the cloned source (any values).
class CORE_SETTINGS_EXPORT SettingsPainterClone
    : public RegisteredPainter<SettingsPainterClone, SettingsPainterSelBrushNonIndexed>
{
public:
    // "typePaintPaintClone".
    static const std::string CLASS_ID;

    const std::string& GetClassId() const override;
    // The opacity painter's keys, then "offsetX" and "offsetY", each unless it is 0.
    void Serialize(PropertyTree& tree) const override;
    // The opacity painter's keys, then "offsetX" and "offsetY" (absent: 0).
    void Deserialize(const PropertyTree& tree) override;

    int GetOffsetX() const { return m_offsetX; }
    void SetOffsetX(int offsetX) { m_offsetX = offsetX; }
    int GetOffsetY() const { return m_offsetY; }
    void SetOffsetY(int offsetY) { m_offsetY = offsetY; }

private:
    friend struct FieldTable<SettingsPainterClone>;

    std::int32_t m_offsetX = 0;
    std::int32_t m_offsetY = 0;
};

} // namespace PhotoCore
