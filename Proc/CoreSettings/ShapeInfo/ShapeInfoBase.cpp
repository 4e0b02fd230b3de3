/*
 * Implements the part common to every shape kind. Comparison and assignment cover the InfoTypeBase
 * fields and the position. Geometric changes move the position and pass on to the kind's rendering
 * type. The default kind casts all throw, so each kind overrides only its own pair. In answers
 * mask tests and looks into a group's direct members, and saving and loading handle the common
 * keys in the same map that the kind then extends.
 */
#include "ShapeInfo/ShapeInfoBase.h"

#include "ShapeInfo/GroupInfo.h"
#include "ShapeInfo/ShapeFields_p.h"
#include "Tarsel/Exception.h"

template <>
struct PhotoCore::FieldTable<PhotoCore::PositionType>
{
    using R = PositionType;
    // The position's saved fields in order: x, y, angle and the default flag.
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(R, m_x), KALEON_FIELD(R, m_y),
                                                     KALEON_FIELD(R, m_angle), KALEON_FIELD(R, m_isDefault));
};

namespace PhotoCore {

namespace {

// Being noreturn lets the casts below, which return references, end in this call without a return
// statement.
[[noreturn]] void ThrowBadCast()
{
    TARSEL_THROW("Bad cast");
}

} // namespace

ShapeInfoBase::ShapeInfoBase(IToolsId::Value tool)
    : ToolsId(IToolsId::NONE)
{
    m_tabID = tool;
}

ShapeInfoBase::ShapeInfoBase(const ShapeInfoBase& other) = default;

ShapeInfoBase::~ShapeInfoBase() = default;

bool ShapeInfoBase::operator==(const ShapeInfoBase& other) const
{
    // The && stops at a kind mismatch, so fields of different kinds are never compared.
    return other.GetShapeType() == GetShapeType() && InfoTypeBase::operator==(other)
        && m_position == other.m_position;
}

ShapeInfoBase& ShapeInfoBase::operator=(const ShapeInfoBase& other)
{
    if (this != &other) {
        InfoTypeBase::operator=(other);
        m_position = other.m_position;
    }
    return *this;
}

void ShapeInfoBase::FillStatisticsParams(std::map<std::string, std::string>&) const
{
}

void ShapeInfoBase::Transpose(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose)
{
    m_position.Transpose(transpose);
    RenderingSettings().Transpose(frame, transpose);
}

void ShapeInfoBase::Resize(const Conf::FrameInfo& oldFrame, const Conf::FrameInfo& newFrame)
{
    RenderingSettings().Resize(oldFrame, newFrame, m_position);
}

void ShapeInfoBase::Crop(const Conf::FrameInfo& frame, const ROI& roi)
{
    m_position.Crop(frame, roi);
    RenderingSettings().Crop(frame, roi);
}

void ShapeInfoBase::Shift(const Point& delta)
{
    m_position += delta;
}

void ShapeInfoBase::MoveTo(const Point& point)
{
    // Example: a position of (10, 20) and a point of (15, 5) give a shift of (5, -15).
    Shift(Point(point.x - m_position.m_x, point.y - m_position.m_y));
}

#define KALEON_THROWING_SHAPE_CAST(Kind)                \
    Kind& ShapeInfoBase::To##Kind() { ThrowBadCast(); } \
    const Kind& ShapeInfoBase::To##Kind() const { ThrowBadCast(); }

KALEON_THROWING_SHAPE_CAST(ArrowInfo)
KALEON_THROWING_SHAPE_CAST(BackgroundInfo)
KALEON_THROWING_SHAPE_CAST(BalloonInfo)
KALEON_THROWING_SHAPE_CAST(BorderInfo)
KALEON_THROWING_SHAPE_CAST(CollageInfo)
KALEON_THROWING_SHAPE_CAST(EllipseInfo)
KALEON_THROWING_SHAPE_CAST(ForegroundInfo)
KALEON_THROWING_SHAPE_CAST(GroupInfo)
KALEON_THROWING_SHAPE_CAST(LassoInfo)
KALEON_THROWING_SHAPE_CAST(LineInfo)
KALEON_THROWING_SHAPE_CAST(MarkerInfo)
KALEON_THROWING_SHAPE_CAST(PixmapInfo)
KALEON_THROWING_SHAPE_CAST(RectangleInfo)
KALEON_THROWING_SHAPE_CAST(ShapedArrowInfo)
KALEON_THROWING_SHAPE_CAST(TextInfo)
KALEON_THROWING_SHAPE_CAST(TranscalableImageInfo)

#undef KALEON_THROWING_SHAPE_CAST

bool ShapeInfoBase::In(ShapeType mask) const
{
    const auto bits = static_cast<std::uint32_t>(mask);
    // All matches before the type is even asked, for a group or any other shape.
    if (mask == ShapeType::All)
        return true;
    const ShapeType type = GetShapeType();
    if (mask == ShapeType::Group)
        return type == ShapeType::Group;
    // Example: mask Line|Rectangle (0xA) matches a group holding a Text and a Rectangle through
    // 0x8; mask Group|Text (0x801) does not match a group holding only a Line, since the group's
    // own bit is not tested here.
    if (type == ShapeType::Group) {
        // Through the direct members only: a nested group matches by its own bit.
        for (const ShapeInfo& member : ToGroupInfo().m_rendering.m_items) {
            // Empty member handles are skipped, since GetImpl would throw on them.
            if (member && (static_cast<std::uint32_t>(member.GetImpl().GetShapeType()) & bits) != 0)
                return true;
        }
        return false;
    }
    return (static_cast<std::uint32_t>(type) & bits) != 0;
}

void ShapeInfoBase::Serialize(PropertyTree& tree) const
{
    InfoTypeBase::Serialize(tree);
    SerializeTool(tree);
    ShapeFields::WriteOwnFields(m_position, tree);
}

void ShapeInfoBase::Deserialize(const PropertyTree& tree)
{
    InfoTypeBase::Deserialize(tree);
    DeserializeTool(tree);
    ShapeFields::ReadOwnFields(m_position, tree);
}

void ShapeInfoBase::Reset()
{
    m_position.Reset();
    InfoTypeBase::Reset();
}

} // namespace PhotoCore
