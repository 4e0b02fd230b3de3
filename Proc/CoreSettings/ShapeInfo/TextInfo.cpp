/*
 * Gives the text shape its saved names, field lists, comparisons and resize rule, and instantiates
 * the shape template for it. The EnumNames tables map each enumeration to its saved names, with a
 * fallback for a name not in the table. The FieldTable entries list the sixteen rendering members
 * and the three font flags that the shared field code saves and loads. operator== and IsEqualSize
 * share SameSizeGroup, so the size-deciding fields are listed once.
 */
#include "ShapeInfo/TextInfo.h"

#include "ShapeInfo/ShapeFields_p.h"
#include "ShapeInfo/ShapeInfoTImpl_p.h"

#include <algorithm>
#include <cmath>
#include <limits>

template <>
struct PhotoCore::EnumNames<PhotoCore::TextInfoDetails::OutlineStyle>
{
    using E = TextInfoDetails::OutlineStyle;
    // The outline styles reuse the dash-style name list, so their five names are the dash styles'
    // names.
    static constexpr std::array<EnumName<E>, 5> kTable = ShapeFields::DashStyleNames<E>();
    static constexpr E kFallback = E::Solid;
};

template <>
struct PhotoCore::EnumNames<PhotoCore::TextInfoDetails::TextAlignment>
{
    using E = TextInfoDetails::TextAlignment;
    static constexpr std::array<EnumName<E>, 3> kTable{{
        {E::enLeft, "enLeft"},
        {E::enCenter, "enCenter"},
        {E::enRight, "enRight"},
    }};
    // Note: not the default (enCenter).
    static constexpr E kFallback = E::enLeft;
};

template <>
struct PhotoCore::EnumNames<PhotoCore::TextInfoDetails::Deformation>
{
    using E = TextInfoDetails::Deformation;
    static constexpr std::array<EnumName<E>, 7> kTable{{
        {E::None, "None"},
        {E::BowCircle, "BowCircle"},
        {E::BowCubic, "BowCubic"},
        {E::WaveCircle, "WaveCircle"},
        {E::WaveCubic, "WaveCubic"},
        {E::WaveSin, "WaveSin"},
        {E::FishEye, "FishEye"},
    }};
    static constexpr E kFallback = E::None;
};

template <>
struct PhotoCore::FieldTable<PhotoCore::TextInfoDetails::FontEffects>
{
    using R = TextInfoDetails::FontEffects;
    static constexpr auto kEntries =
        std::make_tuple(KALEON_FIELD(R, m_bold), KALEON_FIELD(R, m_italic), KALEON_FIELD(R, m_underline));
};

template <>
struct PhotoCore::FieldTable<PhotoCore::TextInfoDetails::RenderingType>
{
    using R = TextInfoDetails::RenderingType;
    static constexpr auto kEntries = std::make_tuple(
        KALEON_FIELD(R, m_outlineSize), KALEON_FIELD(R, m_outlineStyle), KALEON_FIELD(R, m_outlineDashPattern),
        KALEON_FIELD(R, m_borderColor), KALEON_FIELD(R, m_borderSize), KALEON_FIELD(R, m_backgroundColor),
        KALEON_FIELD(R, m_text), KALEON_FIELD(R, m_textAlignment), KALEON_FIELD(R, m_fontName),
        KALEON_FIELD(R, m_fontSize), KALEON_FIELD(R, m_fontEffects), KALEON_FIELD(R, m_direction),
        KALEON_FIELD(R, m_deformation), KALEON_FIELD(R, m_deformationStrength), KALEON_FIELD(R, m_width),
        KALEON_FIELD(R, m_height));
};

namespace PhotoCore {

namespace TextInfoDetails {

namespace {

// Floor for Resize's font size, also used when the scaled size is not finite or does not fit an
// int32.
constexpr std::int32_t kMinFontSize = 10;

// Every own field that decides the rendered block's size.
bool SameSizeGroup(const RenderingType& a, const RenderingType& b)
{
    // Colours and the measured width and height are left out here, so IsEqualSize ignores them;
    // operator== adds them back.
    return a.m_text == b.m_text && a.m_textAlignment == b.m_textAlignment && a.m_fontName == b.m_fontName
        && a.m_fontSize == b.m_fontSize && a.m_fontEffects == b.m_fontEffects && a.m_outlineSize == b.m_outlineSize
        && a.m_outlineStyle == b.m_outlineStyle && a.m_outlineDashPattern == b.m_outlineDashPattern
        && a.m_borderSize == b.m_borderSize && a.m_direction == b.m_direction && a.m_deformation == b.m_deformation
        && a.m_deformationStrength == b.m_deformationStrength;
}

} // namespace

bool FontEffects::operator==(const FontEffects& other) const
{
    return m_bold == other.m_bold && m_italic == other.m_italic && m_underline == other.m_underline;
}

// The base, then the size group, then the fields SameSizeGroup leaves out, so equal records are
// also IsEqualSize.
bool RenderingType::operator==(const RenderingType& other) const
{
    // The base's comparison already holds the base's IsEqualSize.
    return RenderingTypeBase::operator==(other) && SameSizeGroup(*this, other) && m_borderColor == other.m_borderColor
        && m_backgroundColor == other.m_backgroundColor && m_width == other.m_width && m_height == other.m_height;
}

bool RenderingType::IsEqualSize(const RenderingType& other) const
{
    return RenderingTypeBase::IsEqualSize(other) && SameSizeGroup(*this, other);
}

KALEON_DEFINE_RENDERING_FIELDS(RenderingType, RenderingTypeBase)

void RenderingType::Resize(const Conf::FrameInfo& oldFrame, const Conf::FrameInfo& newFrame, PositionType& position)
{
    const double oldWidth = oldFrame.width;
    // relativeBefore keeps the block's share of the old frame width as it was before ResizeImpl
    // gets relative.
    const double relativeBefore = m_width / oldWidth;
    double relative = relativeBefore;
    double unusedHeight = 0.0;
    // Scaled by ResizeImpl but not used: the font follows the block's width below.
    auto unusedSize = static_cast<unsigned int>(m_fontSize);
    ResizeImpl(oldFrame, newFrame, relative, unusedHeight, position, unusedSize);

    // oldWidth * relativeBefore is the old pixel width m_width, and relative * newFrame.width is
    // the new one. With size 96, m_width 200 in a 1000-wide frame (share 0.2), share 0.2 after
    // ResizeImpl and a 500-wide new frame, this gives 96 / 200 * 100 = 48. A measured width of 0
    // divides by zero, so the result is not finite.
    const double scaled = std::trunc(m_fontSize / (oldWidth * relativeBefore) * relative * newFrame.width);
    // Converting a double outside the int32 range is undefined behaviour, so the range is checked
    // before the cast.
    const bool fits = std::isfinite(scaled) && scaled >= std::numeric_limits<std::int32_t>::min()
        && scaled <= std::numeric_limits<std::int32_t>::max();
    m_fontSize = fits ? std::max(kMinFontSize, static_cast<std::int32_t>(scaled)) : kMinFontSize;
    // The measured size no longer matches the new font, so it is zeroed until the engine measures
    // the block again.
    m_width = 0.0;
    m_height = 0.0;
}

} // namespace TextInfoDetails

// Matches the extern template in TextInfo.h, so the text shape's template code is compiled only
// here.
template struct ShapeInfoT<TextInfoDetails::RenderingType>;

KALEON_DEFINE_SHAPE_KIND(TextInfo)

} // namespace PhotoCore
