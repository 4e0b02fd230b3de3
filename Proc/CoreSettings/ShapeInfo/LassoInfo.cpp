/*
 * Field tables for lasso points, lassos and the lasso rendering type, the comparisons that walk
 * them, the reset and the saved check, followed by the template instantiation for the lasso shape.
 */
#include "ShapeInfo/LassoInfo.h"

#include "ShapeInfo/ShapeFields_p.h"
#include "ShapeInfo/ShapeInfoTImpl_p.h"

template <>
struct PhotoCore::FieldTable<PhotoCore::LassoInfoDetails::LassoPoint>
{
    using R = LassoInfoDetails::LassoPoint;
    static constexpr auto kEntries =
        std::make_tuple(KALEON_FIELD(R, m_x), KALEON_FIELD(R, m_y), KALEON_FIELD(R, m_hasButton));
};

template <>
struct PhotoCore::FieldTable<PhotoCore::LassoInfoDetails::LassoItem>
{
    using R = LassoInfoDetails::LassoItem;
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(R, m_points), KALEON_FIELD(R, m_isLassoMinus));
};

template <>
struct PhotoCore::FieldTable<PhotoCore::LassoInfoDetails::RenderingType>
{
    using R = LassoInfoDetails::RenderingType;
    static constexpr auto kEntries =
        std::make_tuple(KALEON_FIELD(R, m_items), KALEON_FIELD(R, m_activeLasso), KALEON_FIELD(R, m_activePoint));
};

namespace PhotoCore {

namespace LassoInfoDetails {

bool LassoPoint::operator==(const LassoPoint& other) const
{
    return m_x == other.m_x && m_y == other.m_y && m_hasButton == other.m_hasButton;
}

bool LassoItem::operator==(const LassoItem& other) const
{
    return m_points == other.m_points && m_isLassoMinus == other.m_isLassoMinus;
}

bool RenderingType::operator==(const RenderingType& other) const
{
    // Items compare by value, point by point, so two lassos are equal only with the same points in
    // the same order.
    return RenderingTypeBase::operator==(other) && m_items == other.m_items && m_activeLasso == other.m_activeLasso
        && m_activePoint == other.m_activePoint;
}

KALEON_DEFINE_RENDERING_FIELDS(RenderingType, RenderingTypeBase)

void RenderingType::Reset()
{
    m_activeLasso = -1;
    m_activePoint = -1;
    m_items.clear();
    RenderingTypeBase::Reset();
}

bool RenderingType::IsSaved(bool) const
{
    return true;
}

} // namespace LassoInfoDetails

// Explicit instantiation definition matching the header's extern template, so the shape template's
// members for the lasso type are compiled in this file.
template struct ShapeInfoT<LassoInfoDetails::RenderingType>;

KALEON_DEFINE_SHAPE_KIND(LassoInfo)

} // namespace PhotoCore
