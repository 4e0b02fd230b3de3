/*
 * Defines the ellipse record, built from a stroke and a rectangle base that are both listed inline
 * in its field table. It also defines the record's comparison and its geometry, which works on the
 * rectangle base, plus the instantiated ellipse shape class. The stroke's fields come before the
 * size.
 */
#include "ShapeInfo/EllipseInfo.h"

#include "ShapeInfo/ShapeInfoTImpl_p.h"
#include "ShapeInfo/ShapeRecordFields_p.h"

template <>
struct PhotoCore::FieldTable<PhotoCore::EllipseInfoDetails::RenderingType>
{
    using R = EllipseInfoDetails::RenderingType;
    static constexpr auto kEntries =
        std::make_tuple(KALEON_INLINE_FIELDS(R, m_lineBase), KALEON_INLINE_FIELDS(R, m_rectangleBase));
};

namespace PhotoCore {

namespace EllipseInfoDetails {

bool RenderingType::operator==(const RenderingType& other) const
{
    return RenderingTypeBase::operator==(other) && m_lineBase == other.m_lineBase
        && m_rectangleBase == other.m_rectangleBase;
}

KALEON_DEFINE_RENDERING_FIELDS(RenderingType, RenderingTypeBase)

void RenderingType::Transpose(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose)
{
    // Transpose and Crop change only the box. The stroke's thickness is left as it is.
    m_rectangleBase.Transpose(frame, transpose);
}

void RenderingType::Resize(const Conf::FrameInfo& oldFrame, const Conf::FrameInfo& newFrame, PositionType& position)
{
    // The stroke thickness is passed so that it scales with the frame along with width and height.
    // Unlike the balloon, the ellipse keeps the scaled value.
    ResizeImpl(oldFrame, newFrame, m_rectangleBase.m_width, m_rectangleBase.m_height, position,
               m_lineBase.m_thickness);
}

void RenderingType::Crop(const Conf::FrameInfo& frame, const ROI& roi)
{
    m_rectangleBase.Crop(frame, roi);
}

} // namespace EllipseInfoDetails

// The explicit instantiation that the header's extern template declaration relies on.
template struct ShapeInfoT<EllipseInfoDetails::RenderingType>;

KALEON_DEFINE_SHAPE_KIND(EllipseInfo)

} // namespace PhotoCore
