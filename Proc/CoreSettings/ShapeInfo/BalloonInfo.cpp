/*
 * Defines the balloon's record, whose size, comparison, reset and geometry all act on the embedded
 * rectangle base. It also defines the balloon shape's reading, which replaces the colour read for
 * known presets. The rectangle's width and height are listed inline beside the text-size flag
 * rather than as a nested field. A fixed table links each preset id to its colour.
 */
#include "ShapeInfo/BalloonInfo.h"

#include "ShapeInfo/ShapeInfoTImpl_p.h"
#include "ShapeInfo/ShapeRecordFields_p.h"

#include <algorithm>
#include <array>
#include <string_view>

template <>
struct PhotoCore::FieldTable<PhotoCore::BalloonInfoDetails::RenderingType>
{
    using R = BalloonInfoDetails::RenderingType;
    // The rectangle base's fields are listed inline, so width and height sit beside
    // ajustSizeByText.
    static constexpr auto kEntries =
        std::make_tuple(KALEON_INLINE_FIELDS(R, m_rectangleBase), KALEON_FIELD(R, m_ajustSizeByText));
};

namespace PhotoCore {

namespace {

// The colour of each balloon preset, bytes in memory order.
struct PresetColour
{
    std::string_view preset;
    Proc::Color colour;
};

// Fifteen presets, each named once. find_if stops at the first match, so if a name were repeated
// only its first colour would ever apply.
constexpr std::array<PresetColour, 15> kPresetColours{{
    {"brushstroke1", {0xc6, 0xb4, 0xcd, 0xff}}, {"brushstroke2", {0xec, 0xc4, 0x8f, 0xff}},
    {"brushstroke3", {0x69, 0xaf, 0xc6, 0xff}}, {"brushstroke4", {0xbf, 0x85, 0x8b, 0xff}},
    {"brushstroke5", {0xa5, 0xbb, 0xe3, 0xff}}, {"circle", {0x6d, 0xba, 0x80, 0xff}},
    {"ellipse", {0x53, 0x7e, 0xc0, 0xff}},      {"halfcircle", {0xe7, 0xbd, 0x48, 0xff}},
    {"heart", {0xd1, 0x51, 0x4e, 0xff}},        {"ribbon1", {0xe2, 0x5c, 0x42, 0xff}},
    {"ribbon2", {0xdd, 0x90, 0xaf, 0xff}},      {"ribbon3", {0xa5, 0xbb, 0xe3, 0xff}},
    {"shapedcircle1", {0xff, 0xff, 0xff, 0xff}}, {"shapedcircle2", {0x64, 0x8e, 0xdd, 0xff}},
    {"sticker", {0xf2, 0xbe, 0x3b, 0xff}},
}};

} // namespace

namespace BalloonInfoDetails {

bool RenderingType::operator==(const RenderingType& other) const
{
    return RenderingTypeBase::operator==(other) && m_ajustSizeByText == other.m_ajustSizeByText
        && m_rectangleBase == other.m_rectangleBase;
}

void RenderingType::ResetSize()
{
    // After this, the size compares equal to a newly made record's, since the member's default is
    // also {-1.0, -1.0}.
    m_rectangleBase.m_width = -1.0;
    m_rectangleBase.m_height = -1.0;
}

KALEON_DEFINE_RENDERING_FIELDS(RenderingType, RenderingTypeBase)

void RenderingType::Transpose(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose)
{
    m_rectangleBase.Transpose(frame, transpose);
}

void RenderingType::Resize(const Conf::FrameInfo& oldFrame, const Conf::FrameInfo& newFrame, PositionType& position)
{
    // ResizeImpl also scales a thickness. A balloon has none, so a throwaway value takes the
    // result and it is dropped.
    unsigned int unused = 0;
    ResizeImpl(oldFrame, newFrame, m_rectangleBase.m_width, m_rectangleBase.m_height, position, unused);
}

void RenderingType::Crop(const Conf::FrameInfo& frame, const ROI& roi)
{
    m_rectangleBase.Crop(frame, roi);
}

} // namespace BalloonInfoDetails

template struct ShapeInfoT<BalloonInfoDetails::RenderingType>;

KALEON_DEFINE_SHAPE_KIND(BalloonInfo)

void BalloonInfo::Deserialize(const PropertyTree& tree)
{
    // The common read runs first, so m_presetID and m_rendering.m_color hold the tree's values
    // before the preset check.
    ShapeInfoT::Deserialize(tree);
    const auto preset = std::find_if(kPresetColours.begin(), kPresetColours.end(),
                                     [&](const PresetColour& entry) { return entry.preset == m_presetID; });
    // A matching preset overwrites the colour just read. An id not in the table keeps the tree's
    // colour.
    if (preset != kPresetColours.end())
        m_rendering.m_color = preset->colour;
}

} // namespace PhotoCore
