/*
 * Gives the border record the saved name of each style, a field table of style, radius and both
 * widths, a member-wise comparison, and the instantiated border shape class. Styles are saved by
 * name and the sizes as plain doubles. The fallback for an unknown name is BorderSimple, which is
 * also m_borderShape's default, so such a record reads as a default style.
 */
#include "ShapeInfo/BorderInfo.h"

#include "ShapeInfo/ShapeFields_p.h"
#include "ShapeInfo/ShapeInfoTImpl_p.h"

template <>
struct PhotoCore::EnumNames<PhotoCore::BorderInfoDetails::BorderShape>
{
    using E = BorderInfoDetails::BorderShape;
    // Nine rows, one per enumerator, each saved under the enumerator's own spelling.
    static constexpr std::array<EnumName<E>, 9> kTable{{
        {E::Border2D, "Border2D"},
        {E::BorderDouble, "BorderDouble"},
        {E::BorderSimple, "BorderSimple"},
        {E::Corner, "Corner"},
        {E::Polaroid, "Polaroid"},
        {E::PostageStamp, "PostageStamp"},
        {E::Rect, "Rect"},
        {E::RectDouble, "RectDouble"},
        {E::RectDoubleCrossed, "RectDoubleCrossed"},
    }};
    // The one shape enumeration whose fallback is not 0.
    static constexpr E kFallback = E::BorderSimple;
};

template <>
struct PhotoCore::FieldTable<PhotoCore::BorderInfoDetails::RenderingType>
{
    using R = BorderInfoDetails::RenderingType;
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(R, m_borderShape), KALEON_FIELD(R, m_radius),
                                                     KALEON_FIELD(R, m_width), KALEON_FIELD(R, m_widthExtra));
};

namespace PhotoCore {

namespace BorderInfoDetails {

bool RenderingType::operator==(const RenderingType& other) const
{
    // The doubles are compared exactly. For example, a width of 2.0 and one computed as 1.9999999
    // make the borders unequal.
    return RenderingTypeBase::operator==(other) && m_borderShape == other.m_borderShape
        && m_radius == other.m_radius && m_width == other.m_width && m_widthExtra == other.m_widthExtra;
}

KALEON_DEFINE_RENDERING_FIELDS(RenderingType, RenderingTypeBase)

} // namespace BorderInfoDetails

// The explicit instantiation that the header's extern template declaration relies on.
template struct ShapeInfoT<BorderInfoDetails::RenderingType>;

KALEON_DEFINE_SHAPE_KIND(BorderInfo)

} // namespace PhotoCore
