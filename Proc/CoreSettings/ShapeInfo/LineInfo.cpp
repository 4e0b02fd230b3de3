/*
 * Line geometry: the length follows transposes, resizes and crops as a fraction of the frame's
 * width, and the stroke thickness follows resizes as a pixel size.
 */
#include "ShapeInfo/LineInfo.h"

#include "ShapeInfo/ShapeInfoTImpl_p.h"
#include "ShapeInfo/ShapeRecordFields_p.h"

template <>
struct PhotoCore::FieldTable<PhotoCore::LineInfoDetails::RenderingType>
{
    using R = LineInfoDetails::RenderingType;
    static constexpr auto kEntries = std::make_tuple(KALEON_INLINE_FIELDS(R, m_lineBase), KALEON_FIELD(R, m_length));
};

namespace PhotoCore {

namespace LineInfoDetails {

bool RenderingType::operator==(const RenderingType& other) const
{
    return RenderingTypeBase::operator==(other) && m_length == other.m_length && m_lineBase == other.m_lineBase;
}

KALEON_DEFINE_RENDERING_FIELDS(RenderingType, RenderingTypeBase)

void RenderingType::Transpose(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose)
{
    const double aspect = GetTransposeAspect(frame, transpose);
    // A negative aspect means the axes stay, so the length is untouched. With a 400 x 200 frame
    // the aspect is 0.5, and a length of 0.25 becomes 0.5.
    if (aspect < 0.0)
        return;
    m_length /= aspect;
}

void RenderingType::Resize(const Conf::FrameInfo& oldFrame, const Conf::FrameInfo& newFrame, PositionType& position)
{
    // With a height of 0, lh is 0, so ResizeImpl always takes its width branch; the result written
    // back to across is discarded.
    double across = 0.0;
    ResizeImpl(oldFrame, newFrame, m_length, across, position, m_lineBase.m_thickness);
}

void RenderingType::Crop(const Conf::FrameInfo& frame, const ROI& roi)
{
    double across = 0.0;
    CropImpl(frame, roi, m_length, across);
}

} // namespace LineInfoDetails

template struct ShapeInfoT<LineInfoDetails::RenderingType>;

KALEON_DEFINE_SHAPE_KIND(LineInfo)

} // namespace PhotoCore
