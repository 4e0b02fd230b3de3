#pragma once

#include "CoreSettingsGlobal.h"
#include "FieldTable.h"
#include "Painters/RegisteredPainter.h"
#include "Painters/SettingsPainterEffectsPackageWithBrush.h"
#include "Painters/SettingsPainterSelSmooth.h"
#include "Painters/SettingsPainterWithSelection.h"

#include <cstdint>
#include <string>

namespace PhotoCore {

// The effects-package rectangle: as the effects-package brush, with a corner radius.
class CORE_SETTINGS_EXPORT SettingsPainterOneInputEffectRectangle
    : public RegisteredPainter<
          SettingsPainterOneInputEffectRectangle,
          SettingsPainterWithSelection<SettingsPainterEffectsPackageWithBrush, SettingsPainterSelSmooth>>
{
public:
    // "typePaintEffectsPackageRectangle".
    static const std::string CLASS_ID;
    // "radius", the key of the corner radius.
    static const std::string RADIUS;

    const std::string& GetClassId() const override;
    // The keys of the other effects-package painters, then "radius" always, 0 included.
    void Serialize(PropertyTree& tree) const override;
    // The keys of the other effects-package painters, then "radius" when present; an absent
    // radius keeps its value.
    void Deserialize(const PropertyTree& tree) override;

    int GetRadius() const { return m_radius; }
    void SetRadius(int radius) { m_radius = radius; }

private:
    friend struct FieldTable<SettingsPainterOneInputEffectRectangle>;

    std::int32_t m_radius = 0;
};

} // namespace PhotoCore
