/*
 * Implements the drawing parameters that every kind shares. It serialises the colours and geometry
 * through a field table, and splits equality so the geometry can be compared on its own. Reset
 * goes back to per-object default colours, and removal hides and unsaves the shape. Transpose,
 * Resize, Crop and the statistics do nothing here.
 */
#include "ShapeInfo/RenderingTypeBase.h"

#include "ShapeInfo/ShapeFields_p.h"
#include "ShapeInfo/ShapeInfoBase.h"

template <>
struct PhotoCore::FieldTable<PhotoCore::RenderingTypeBase>
{
    using R = RenderingTypeBase;
    // The colours are plain fields; the three points go through PointField against a default
    // RenderingTypeBase, so the scale's coordinates are skipped against (1, 1) rather than a plain
    // point's (0, 0).
    static constexpr auto kEntries =
        std::make_tuple(KALEON_FIELD(R, m_color), KALEON_FIELD(R, m_outlineColor), KALEON_POINT_FIELD(R, m_scale),
                        KALEON_POINT_FIELD(R, m_shear), KALEON_POINT_FIELD(R, m_projection),
                        KALEON_FIELD(R, m_projectionFactor));
};

namespace PhotoCore {

RenderingTypeBase::~RenderingTypeBase() = default;

bool RenderingTypeBase::operator==(const RenderingTypeBase& other) const
{
    return m_color == other.m_color && m_outlineColor == other.m_outlineColor && IsEqualSize(other);
}

bool RenderingTypeBase::IsEqualSize(const RenderingTypeBase& other) const
{
    return m_scale == other.m_scale && m_shear == other.m_shear && m_projection == other.m_projection
        && m_projectionFactor == other.m_projectionFactor;
}

void RenderingTypeBase::Serialize(PropertyTree& tree) const
{
    ShapeFields::WriteOwnFields(*this, tree);
}

void RenderingTypeBase::Deserialize(const PropertyTree& tree)
{
    ShapeFields::ReadOwnFields(*this, tree);
}

void RenderingTypeBase::Reset()
{
    // The geometry comes from a default record, but the colours come from this object's own
    // default colours, so a kind that starts with other colours returns to those rather than to
    // the record's initial ones.
    const RenderingTypeBase& defaults = DefaultRecord<RenderingTypeBase>();
    m_color = m_defaultColor;
    m_outlineColor = m_defaultOutlineColor;
    m_scale = defaults.m_scale;
    m_shear = defaults.m_shear;
    m_projection = defaults.m_projection;
    m_projectionFactor = defaults.m_projectionFactor;
}

void RenderingTypeBase::Remove(ShapeInfoBase& shape, bool)
{
    // Removal acts only through the shape passed in, since the rendering type keeps no link to its
    // shape; the flag is cleared through SetSaved rather than written directly.
    shape.m_isVisible = false;
    shape.SetSaved(false);
}

bool RenderingTypeBase::IsSaved(bool saved) const
{
    // Virtual, so a derived type may answer differently; here the field is passed back unchanged.
    return saved;
}

void RenderingTypeBase::Transpose(const Conf::FrameInfo&, const Proc::SettingsEffectTranspose&)
{
}

void RenderingTypeBase::Resize(const Conf::FrameInfo&, const Conf::FrameInfo&, PositionType&)
{
}

void RenderingTypeBase::Crop(const Conf::FrameInfo&, const ROI&)
{
}

void RenderingTypeBase::FillStatisticsParams(std::map<std::string, std::string>&) const
{
}

} // namespace PhotoCore
