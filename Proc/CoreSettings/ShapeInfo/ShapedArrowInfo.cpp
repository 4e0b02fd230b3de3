/*
 * Defines the shaped arrow kind. Its rendering type adds an arrow shape, saved by name, to the
 * line kind's rendering type, and the file instantiates ShapeInfoT over it and defines the kind
 * shell.
 */
#include "ShapeInfo/ShapedArrowInfo.h"

#include "ShapeInfo/ShapeFields_p.h"
#include "ShapeInfo/ShapeInfoTImpl_p.h"

template <>
struct PhotoCore::EnumNames<PhotoCore::ShapedArrowInfoDetails::ArrowShape>
{
    using E = ShapedArrowInfoDetails::ArrowShape;
    static constexpr std::array<EnumName<E>, 4> kTable{{
        {E::Triangle, "Triangle"},
        {E::Arrow, "Arrow"},
        {E::Line, "Line"},
        {E::RoundedTail, "RoundedTail"},
    }};
    static constexpr E kFallback = E::Triangle;
};

template <>
struct PhotoCore::FieldTable<PhotoCore::ShapedArrowInfoDetails::RenderingType>
{
    using R = ShapedArrowInfoDetails::RenderingType;
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(R, m_shape));
};

namespace PhotoCore {

namespace ShapedArrowInfoDetails {

bool RenderingType::operator==(const RenderingType& other) const
{
    // The line fields are compared first, then the shape.
    return LineInfoDetails::RenderingType::operator==(other) && m_shape == other.m_shape;
}

KALEON_DEFINE_RENDERING_FIELDS(RenderingType, LineInfoDetails::RenderingType)

} // namespace ShapedArrowInfoDetails

// Explicit, since ShapeInfoT's members are defined in a header that this source includes.
template struct ShapeInfoT<ShapedArrowInfoDetails::RenderingType>;

KALEON_DEFINE_SHAPE_KIND(ShapedArrowInfo)

} // namespace PhotoCore
