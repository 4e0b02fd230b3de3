#pragma once

#include "CoreSettingsGlobal.h"
#include "ShapeInfo/RenderingTypeBase.h"
#include "ShapeInfo/ShapeType.h"

#include <cstdint>
#include <vector>

namespace PhotoCore::LassoInfoDetails {

// A point of a lasso's polygon; saved as a map of the fields that differ from (-1, -1, false),
// so a default point is an empty map that still takes its place in the list.
struct CORE_SETTINGS_EXPORT LassoPoint
{
    std::int32_t m_x = -1;
    std::int32_t m_y = -1;
    bool m_hasButton = false;

    bool operator==(const LassoPoint& other) const;
    bool operator!=(const LassoPoint& other) const { return !(*this == other); }
};

// One lasso: its polygon in drawing order and whether it subtracts from the selection.
struct CORE_SETTINGS_EXPORT LassoItem
{
    std::vector<LassoPoint> m_points;
    bool m_isLassoMinus = false;

    bool operator==(const LassoItem& other) const;
    bool operator!=(const LassoItem& other) const { return !(*this == other); }
};

// Freehand selection outlines: "items" (a list of item maps; a stored non-list keeps the
// current items), "activeLasso", "activePoint". The indices are stored as they are, never
// checked against the lists. The points never follow crops, resizes or transposes; the shape
// always counts as saved and keeps its tool on removal. Copies are deep; a move hands the
// items over.
struct CORE_SETTINGS_EXPORT RenderingType : RenderingTypeBase
{
    static constexpr ShapeType Type = ShapeType::Lasso;

    std::vector<LassoItem> m_items;
    std::int32_t m_activeLasso = -1;
    std::int32_t m_activePoint = -1;

    using RenderingTypeBase::operator==;
    // The base's comparison, the items in order, then both indices.
    bool operator==(const RenderingType& other) const;

    void Serialize(PropertyTree& tree) const override;
    void Deserialize(const PropertyTree& tree) override;

    // No items, both indices -1, then the base's reset.
    void Reset() override;
    // True whatever the shape's saved field says.
    bool IsSaved(bool saved) const override;
};

} // namespace PhotoCore::LassoInfoDetails
