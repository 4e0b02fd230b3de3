/*
 * Defines the background record's comparisons and emptiness test, lists its fields for saving, and
 * instantiates the background shape class. SizeLimit has a field table of its own so that width
 * and height can be stored as a nested map under the record's size limit field.
 */
#include "ShapeInfo/BackgroundInfo.h"

#include "ShapeInfo/ShapeFields_p.h"
#include "ShapeInfo/ShapeInfoTImpl_p.h"

template <>
struct PhotoCore::FieldTable<PhotoCore::BackgroundInfoDetails::SizeLimit>
{
    using R = BackgroundInfoDetails::SizeLimit;
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(R, m_width), KALEON_FIELD(R, m_height));
};

template <>
struct PhotoCore::FieldTable<PhotoCore::BackgroundInfoDetails::RenderingType>
{
    using R = BackgroundInfoDetails::RenderingType;
    static constexpr auto kEntries =
        std::make_tuple(KALEON_FIELD(R, m_bgFileName), KALEON_FIELD(R, m_bgColor), KALEON_FIELD(R, m_sizeLimit));
};

namespace PhotoCore {

namespace BackgroundInfoDetails {

bool SizeLimit::operator==(const SizeLimit& other) const
{
    // Both limits are compared exactly, and 0 is each one's default.
    return m_width == other.m_width && m_height == other.m_height;
}

bool RenderingType::operator==(const RenderingType& other) const
{
    // The size limit takes part too, so two backgrounds with the same file and colour but
    // different limits are unequal.
    return RenderingTypeBase::operator==(other) && m_bgFileName == other.m_bgFileName
        && m_bgColor == other.m_bgColor && m_sizeLimit == other.m_sizeLimit;
}

bool RenderingType::IsEmpty() const
{
    // Worked case: clearing m_bgFileName and setting m_bgColor to Proc::Color(0, 0, 0, 0) makes it
    // empty. Any file name makes it non-empty whatever the colour.
    return m_bgFileName.empty() && m_bgColor == Proc::Color(0, 0, 0, 0);
}

KALEON_DEFINE_RENDERING_FIELDS(RenderingType, RenderingTypeBase)

} // namespace BackgroundInfoDetails

// The explicit instantiation that the header's extern template declaration relies on.
template struct ShapeInfoT<BackgroundInfoDetails::RenderingType>;

KALEON_DEFINE_SHAPE_KIND(BackgroundInfo)

} // namespace PhotoCore
