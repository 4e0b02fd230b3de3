/*
 * Stroke record methods: comparison, field-table serialization into the owner's map, and geometry
 * hooks left empty so that only the owning shape changes the stroke.
 */
#include "ShapeInfo/LineInfoBaseDetails.h"

#include "ShapeInfo/ShapeRecordFields_p.h"

namespace PhotoCore::LineInfoBaseDetails {

RenderingTypeLineBase::~RenderingTypeLineBase() = default;

bool RenderingTypeLineBase::operator==(const RenderingTypeLineBase& other) const
{
    return m_thickness == other.m_thickness && m_style == other.m_style
        && m_outlineThickness == other.m_outlineThickness;
}

void RenderingTypeLineBase::Serialize(PropertyTree& tree) const
{
    ShapeFields::WriteOwnFields(*this, tree);
}

void RenderingTypeLineBase::Deserialize(const PropertyTree& tree)
{
    ShapeFields::ReadOwnFields(*this, tree);
}

// The thickness is in pixels and changes only through the owner; LineInfo passes it to ResizeImpl
// as the size.
void RenderingTypeLineBase::Transpose(const Conf::FrameInfo&, const Proc::SettingsEffectTranspose&)
{
}

void RenderingTypeLineBase::Resize(const Conf::FrameInfo&, const Conf::FrameInfo&, PositionType&)
{
}

void RenderingTypeLineBase::Crop(const Conf::FrameInfo&, const ROI&)
{
}

} // namespace PhotoCore::LineInfoBaseDetails
