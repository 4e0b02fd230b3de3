/*
 * Defines the collage record: a grid with its own table of rows, columns, cell width and cells,
 * the record's table of radius, width and grid, member-wise comparisons, and the instantiated
 * collage shape class. The grid's table lets the record store the grid as a nested map.
 */
#include "ShapeInfo/CollageInfo.h"

#include "ShapeInfo/ShapeFields_p.h"
#include "ShapeInfo/ShapeInfoTImpl_p.h"

template <>
struct PhotoCore::FieldTable<PhotoCore::CollageInfoDetails::CollageGridInfo>
{
    using R = CollageInfoDetails::CollageGridInfo;
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(R, m_rows), KALEON_FIELD(R, m_cols),
                                                     KALEON_FIELD(R, m_cellWidth), KALEON_FIELD(R, m_cells));
};

template <>
struct PhotoCore::FieldTable<PhotoCore::CollageInfoDetails::RenderingType>
{
    using R = CollageInfoDetails::RenderingType;
    static constexpr auto kEntries =
        std::make_tuple(KALEON_FIELD(R, m_radius), KALEON_FIELD(R, m_width), KALEON_FIELD(R, m_collageGrid));
};

namespace PhotoCore {

namespace CollageInfoDetails {

bool CollageGridInfo::operator==(const CollageGridInfo& other) const
{
    // Cells are compared with vector equality, element by element. The same cells in another
    // order, or a row with one extra number, make the grids unequal.
    return m_rows == other.m_rows && m_cols == other.m_cols && m_cellWidth == other.m_cellWidth
        && m_cells == other.m_cells;
}

bool RenderingType::operator==(const RenderingType& other) const
{
    // The grid is compared whole through CollageGridInfo's operator==.
    return RenderingTypeBase::operator==(other) && m_radius == other.m_radius && m_width == other.m_width
        && m_collageGrid == other.m_collageGrid;
}

KALEON_DEFINE_RENDERING_FIELDS(RenderingType, RenderingTypeBase)

} // namespace CollageInfoDetails

// The explicit instantiation that the header's extern template declaration relies on.
template struct ShapeInfoT<CollageInfoDetails::RenderingType>;

KALEON_DEFINE_SHAPE_KIND(CollageInfo)

} // namespace PhotoCore
