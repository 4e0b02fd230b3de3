#pragma once

#include "CoreSettingsGlobal.h"
#include "ShapeInfo/RenderingTypeBase.h"
#include "ShapeInfo/ShapeType.h"

#include <cstdint>
#include <vector>

namespace PhotoCore::CollageInfoDetails {

// A collage grid; saved as a sub-map of "rows", "cols", "cellWidth" (each when not 0) and
// "cells" (a list of integer lists, when there are cells). The numbers in a cell are the
// engine's.
struct CORE_SETTINGS_EXPORT CollageGridInfo
{
    std::int32_t m_rows = 0;
    std::int32_t m_cols = 0;
    std::int32_t m_cellWidth = 0;
    std::vector<std::vector<std::int32_t>> m_cells;

    bool operator==(const CollageGridInfo& other) const;
    bool operator!=(const CollageGridInfo& other) const { return !(*this == other); }
};

// A collage layout: "radius", "width" and "collageGrid", each when not default. A stored
// "cells" that is not a list keeps the current cells; a cell that is not a list reads empty.
// Geometry leaves them unchanged.
struct CORE_SETTINGS_EXPORT RenderingType : RenderingTypeBase
{
    static constexpr ShapeType Type = ShapeType::Collage;

    double m_radius = 0.0;
    double m_width = 0.0;
    CollageGridInfo m_collageGrid;

    using RenderingTypeBase::operator==;
    bool operator==(const RenderingType& other) const;

    void Serialize(PropertyTree& tree) const override;
    void Deserialize(const PropertyTree& tree) override;
};

} // namespace PhotoCore::CollageInfoDetails
