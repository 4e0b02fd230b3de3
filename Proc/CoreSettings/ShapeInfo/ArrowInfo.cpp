/*
 * Gives the arrow's rendering record the name of each end decoration, a field table of head and
 * tail, a comparison that adds both ends to the line's own, and the arrow shape class built on
 * that record. The name table drives how each ArrowType is saved and which value an unknown name
 * falls back to.
 */
#include "ShapeInfo/ArrowInfo.h"

#include "ShapeInfo/ShapeFields_p.h"
#include "ShapeInfo/ShapeInfoTImpl_p.h"

template <>
struct PhotoCore::EnumNames<PhotoCore::ArrowInfoDetails::ArrowType>
{
    using E = ArrowInfoDetails::ArrowType;
    // One row per ArrowType enumerator, six in all. Keep the array's count equal to the rows, or
    // the array is padded with default-made entries.
    static constexpr std::array<EnumName<E>, 6> kTable{{
        {E::None, "None"},
        {E::Triangle, "Triangle"},
        {E::Arrow, "Arrow"},
        {E::RoundedArrow, "RoundedArrow"},
        {E::Circle, "Circle"},
        {E::Square, "Square"},
    }};
    // None is also m_tail's default, so a tail read from an unknown name equals a tail never set.
    static constexpr E kFallback = E::None;
};

template <>
struct PhotoCore::FieldTable<PhotoCore::ArrowInfoDetails::RenderingType>
{
    using R = ArrowInfoDetails::RenderingType;
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(R, m_head), KALEON_FIELD(R, m_tail));
};

namespace PhotoCore {

namespace ArrowInfoDetails {

bool RenderingType::operator==(const RenderingType& other) const
{
    // The line's fields are compared first, then each end. For example, two arrows with the same
    // line but heads Arrow and Triangle differ at m_head.
    return LineInfoDetails::RenderingType::operator==(other) && m_head == other.m_head && m_tail == other.m_tail;
}

KALEON_DEFINE_RENDERING_FIELDS(RenderingType, LineInfoDetails::RenderingType)

} // namespace ArrowInfoDetails

// The header's extern template declaration depends on this explicit instantiation, so other units
// use this one.
template struct ShapeInfoT<ArrowInfoDetails::RenderingType>;

KALEON_DEFINE_SHAPE_KIND(ArrowInfo)

} // namespace PhotoCore
