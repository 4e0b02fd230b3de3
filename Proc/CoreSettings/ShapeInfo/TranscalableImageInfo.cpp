#include "ShapeInfo/TranscalableImageInfo.h"

#include "ShapeInfo/ShapeFields_p.h"
#include "ShapeInfo/ShapeInfoTImpl_p.h"

#include <cmath>

template <>
struct PhotoCore::FieldTable<PhotoCore::TranscalableImageInfoDetails::RenderingType>
{
    using R = TranscalableImageInfoDetails::RenderingType;
    // The centre nests as a plain point: it is skipped only when equal to the unset default
    // (never, as NaN equals nothing) and its coordinates against 0.
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(R, m_scaleCoef), KALEON_FIELD(R, m_centerPosition),
                                                     KALEON_FIELD(R, m_index));
};

namespace PhotoCore {

namespace TranscalableImageInfoDetails {

namespace {

bool SameCoordinate(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

} // namespace

bool RenderingType::operator==(const RenderingType& other) const
{
    return RenderingTypeBase::operator==(other) && m_scaleCoef == other.m_scaleCoef
        && SameCoordinate(m_centerPosition.x, other.m_centerPosition.x)
        && SameCoordinate(m_centerPosition.y, other.m_centerPosition.y) && m_index == other.m_index;
}

bool RenderingType::IsDefaultCenter() const
{
    return std::isnan(m_centerPosition.x) || std::isnan(m_centerPosition.y);
}

void RenderingType::ResetImageModifications()
{
    m_scaleCoef = 1.0;
    m_centerPosition = {DEFAULT_DOUBLE, DEFAULT_DOUBLE};
}

KALEON_DEFINE_RENDERING_FIELDS(RenderingType, RenderingTypeBase)

} // namespace TranscalableImageInfoDetails

template struct ShapeInfoT<TranscalableImageInfoDetails::RenderingType>;

KALEON_DEFINE_SHAPE_KIND(TranscalableImageInfo)

} // namespace PhotoCore
