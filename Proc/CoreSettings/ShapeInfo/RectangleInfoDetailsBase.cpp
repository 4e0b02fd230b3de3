/*
 * Implements the width-and-height record that several shapes hold by value. Its fields are written
 * through its own field table into the owner's map, apart from the base colours. Transpose and
 * Crop rescale the fractions so the box keeps its size in pixels, while Resize is left to the
 * owner.
 */
#include "ShapeInfo/RectangleInfoDetailsBase.h"

#include "ShapeInfo/ShapeRecordFields_p.h"

namespace PhotoCore::RectangleInfoDetailsBase {

RenderingTypeRectangleBase::RenderingTypeRectangleBase(double width, double height)
    : m_width(width), m_height(height)
{
}

RenderingTypeRectangleBase::~RenderingTypeRectangleBase() = default;

bool RenderingTypeRectangleBase::operator==(const RenderingTypeRectangleBase& other) const
{
    return m_width == other.m_width && m_height == other.m_height;
}

void RenderingTypeRectangleBase::Serialize(PropertyTree& tree) const
{
    ShapeFields::WriteOwnFields(*this, tree);
}

void RenderingTypeRectangleBase::Deserialize(const PropertyTree& tree)
{
    ShapeFields::ReadOwnFields(*this, tree);
}

void RenderingTypeRectangleBase::Transpose(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose)
{
    // A negative aspect leaves the size unchanged. Otherwise, with an aspect of 1.5, width 0.3 and
    // height 0.2 become 0.3 / 1.5 = 0.2 and 0.2 × 1.5 = 0.3.
    const double aspect = GetTransposeAspect(frame, transpose);
    if (aspect < 0.0)
        return;
    m_width /= aspect;
    m_height *= aspect;
}

void RenderingTypeRectangleBase::Resize(const Conf::FrameInfo&, const Conf::FrameInfo&, PositionType&)
{
}

void RenderingTypeRectangleBase::Crop(const Conf::FrameInfo& frame, const ROI& roi)
{
    CropImpl(frame, roi, m_width, m_height);
}

} // namespace PhotoCore::RectangleInfoDetailsBase
