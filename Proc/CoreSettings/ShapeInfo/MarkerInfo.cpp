/*
 * Marker geometry and field table: the size lives in an embedded rectangle record whose keys are
 * written inline, and transposes and crops are handed to that record.
 */
#include "ShapeInfo/MarkerInfo.h"

#include "ShapeInfo/ShapeInfoTImpl_p.h"
#include "ShapeInfo/ShapeRecordFields_p.h"

template <>
struct PhotoCore::FieldTable<PhotoCore::MarkerInfoDetails::RenderingType>
{
    using R = MarkerInfoDetails::RenderingType;
    static constexpr auto kEntries = std::make_tuple(KALEON_INLINE_FIELDS(R, m_rectangleBase));
};

namespace PhotoCore {

namespace MarkerInfoDetails {

bool RenderingType::operator==(const RenderingType& other) const
{
    return RenderingTypeBase::operator==(other) && m_rectangleBase == other.m_rectangleBase;
}

KALEON_DEFINE_RENDERING_FIELDS(RenderingType, RenderingTypeBase)

void RenderingType::Transpose(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose)
{
    m_rectangleBase.Transpose(frame, transpose);
}

void RenderingType::Resize(const Conf::FrameInfo& oldFrame, const Conf::FrameInfo& newFrame, PositionType& position)
{
    // A marker has no stroke, so ResizeImpl's scaled size goes to a local and is dropped; only the
    // width, height and angle are kept.
    unsigned int unused = 0;
    ResizeImpl(oldFrame, newFrame, m_rectangleBase.m_width, m_rectangleBase.m_height, position, unused);
}

void RenderingType::Crop(const Conf::FrameInfo& frame, const ROI& roi)
{
    m_rectangleBase.Crop(frame, roi);
}

} // namespace MarkerInfoDetails

template struct ShapeInfoT<MarkerInfoDetails::RenderingType>;

KALEON_DEFINE_SHAPE_KIND(MarkerInfo)

} // namespace PhotoCore
