#include "ShapeInfo/GroupInfo.h"

#include "ShapeInfo/ShapeFields_p.h"
#include "ShapeInfo/ShapeInfoTImpl_p.h"

#include <cmath>

namespace PhotoCore {

namespace {

// The members as a list of shape maps: written into a fresh list, so that saving into a tree
// that already holds "items" does not append to it; read by appending.
struct ShapeListCodec : CodecBase
{
    static void Read(const PropertyTree& node, std::vector<ShapeInfo>& shapes, const ReadOptions&)
    {
        ShapeInfo::DeserializeList(node, shapes);
    }
    static void Write(PropertyTree& node, const std::vector<ShapeInfo>& shapes, const WriteOptions&)
    {
        node = PropertyTree();
        ShapeInfo::SerializeList(node, shapes);
    }
};

// A handle of its own for every member (an empty one stays empty).
std::vector<ShapeInfo> ClonesOf(const std::vector<ShapeInfo>& members)
{
    std::vector<ShapeInfo> clones;
    clones.reserve(members.size());
    for (const ShapeInfo& member : members)
        clones.push_back(member ? ShapeInfo(member.GetImpl()) : ShapeInfo());
    return clones;
}

// Puts a member's angle back when its transpose ends, also by an exception.
class AngleRestorer
{
public:
    explicit AngleRestorer(double& angle)
        : m_angle(angle), m_kept(angle)
    {
    }
    ~AngleRestorer() { m_angle = m_kept; }
    AngleRestorer(const AngleRestorer&) = delete;
    AngleRestorer& operator=(const AngleRestorer&) = delete;

private:
    double& m_angle;
    double m_kept;
};

} // namespace

} // namespace PhotoCore

template <>
struct PhotoCore::FieldTable<PhotoCore::GroupInfoDetails::RenderingType>
{
    using R = GroupInfoDetails::RenderingType;
    static constexpr auto kEntries = std::make_tuple(KALEON_REQUIRED_FIELD_AS(R, m_items, ShapeListCodec));
};

namespace PhotoCore {

namespace GroupInfoDetails {

RenderingType::RenderingType(const RenderingType& other)
    : RenderingTypeBase(other), m_items(ClonesOf(other.m_items))
{
}

RenderingType& RenderingType::operator=(const RenderingType& other)
{
    if (this == &other)
        return *this;
    // Cloned before the old members are released: other may live inside one of them (a group
    // assigned its own nested group).
    std::vector<ShapeInfo> items = ClonesOf(other.m_items);
    RenderingTypeBase::operator=(other);
    m_items.swap(items);
    return *this;
}

RenderingType::~RenderingType() = default;

bool RenderingType::operator==(const RenderingType& other) const
{
    return RenderingTypeBase::operator==(other) && m_items == other.m_items;
}

KALEON_DEFINE_RENDERING_FIELDS(RenderingType, RenderingTypeBase)

void RenderingType::Transpose(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose)
{
    for (ShapeInfo& member : m_items) {
        if (!member)
            continue;
        ShapeInfoBase& shape = member.GetImpl();
        const AngleRestorer restorer(shape.m_position.m_angle);
        shape.m_position.m_angle = 0.0;
        shape.Transpose(frame, transpose);
    }
}

void RenderingType::Resize(const Conf::FrameInfo& oldFrame, const Conf::FrameInfo& newFrame, PositionType&)
{
    for (ShapeInfo& member : m_items) {
        if (member)
            member.GetImpl().Resize(oldFrame, newFrame);
    }
}

void RenderingType::Crop(const Conf::FrameInfo& frame, const ROI& roi)
{
    for (ShapeInfo& member : m_items) {
        if (member)
            member.GetImpl().Crop(frame, roi);
    }
}

} // namespace GroupInfoDetails

template struct ShapeInfoT<GroupInfoDetails::RenderingType>;

KALEON_DEFINE_SHAPE_KIND(GroupInfo)

void GroupInfo::Transpose(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose)
{
    ShapeInfoBase::Transpose(frame, transpose);

    const double width = frame.width;
    const double height = frame.height;
    // Deliberately crossed: the anchor in the transposed frame, whose width is the old height.
    const double anchorX = height * m_position.m_x;
    const double anchorY = width * m_position.m_y;
    const double theta = ShapeFields::TransposeType(transpose) * -90.0 * ShapeFields::kPi / 180.0;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    for (ShapeInfo& member : m_rendering.m_items) {
        if (!member)
            continue;
        ShapeInfoBase& shape = member.GetImpl();
        const double a = width * shape.m_position.m_y - anchorY;
        const double b = height * shape.m_position.m_x - anchorX;
        shape.MoveTo(Point((b * c - a * s + anchorX) / height, (b * s + a * c + anchorY) / width));
    }
}

void GroupInfo::Shift(const Point& delta)
{
    ShapeInfoBase::Shift(delta);
    for (ShapeInfo& member : m_rendering.m_items) {
        if (member)
            member.GetImpl().Shift(delta);
    }
}

} // namespace PhotoCore
