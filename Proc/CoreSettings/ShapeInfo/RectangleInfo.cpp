/*
 * Hooks the rectangle's rendering type into the shared field-table serialisation and geometry, and
 * instantiates its shape template and kind. The generated Serialize and Deserialize handle the
 * base's keys first. The table then writes the stroke's and the size's keys straight into the
 * shape's own map, followed by the radius. Transpose and Crop go only to the size record, while
 * Resize passes the size and the stroke thickness together to the shared helper.
 */
#include "ShapeInfo/RectangleInfo.h"

#include "ShapeInfo/ShapeInfoTImpl_p.h"
#include "ShapeInfo/ShapeRecordFields_p.h"

template <>
struct PhotoCore::FieldTable<PhotoCore::RectangleInfoDetails::RenderingType>
{
    using R = RectangleInfoDetails::RenderingType;
    // Entry order is the write and read order, which is why the stroke is already read when a
    // missing "width" throws.
    static constexpr auto kEntries = std::make_tuple(
        KALEON_INLINE_FIELDS(R, m_lineBase), KALEON_INLINE_FIELDS(R, m_rectangleBase), KALEON_FIELD(R, m_radius));
};

namespace PhotoCore {

namespace RectangleInfoDetails {

bool RenderingType::operator==(const RenderingType& other) const
{
    return RenderingTypeBase::operator==(other) && m_radius == other.m_radius && m_lineBase == other.m_lineBase
        && m_rectangleBase == other.m_rectangleBase;
}

KALEON_DEFINE_RENDERING_FIELDS(RenderingType, RenderingTypeBase)

void RenderingType::Transpose(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose)
{
    m_rectangleBase.Transpose(frame, transpose);
}

void RenderingType::Resize(const Conf::FrameInfo& oldFrame, const Conf::FrameInfo& newFrame, PositionType& position)
{
    ResizeImpl(oldFrame, newFrame, m_rectangleBase.m_width, m_rectangleBase.m_height, position,
               m_lineBase.m_thickness);
}

void RenderingType::Crop(const Conf::FrameInfo& frame, const ROI& roi)
{
    m_rectangleBase.Crop(frame, roi);
}

} // namespace RectangleInfoDetails

// Explicit instantiation matching the header's extern declaration; without it, users of
// RectangleInfo would have no template members to link against.
template struct ShapeInfoT<RectangleInfoDetails::RenderingType>;

KALEON_DEFINE_SHAPE_KIND(RectangleInfo)

} // namespace PhotoCore
