/*
 * Pixmap rendering fields and statistics. The field table stores the stroke inline, then the
 * rounding, shadow and opacity settings. FillStatisticsParams turns those settings into yes or no
 * flags for the statistics report, and PixmapInfo adds its position's parameters after the
 * rendering's.
 */
#include "ShapeInfo/PixmapInfo.h"

#include "ShapeInfo/ShapeInfoTImpl_p.h"
#include "ShapeInfo/ShapeRecordFields_p.h"
#include "StatisticSettings.h"

template <>
struct PhotoCore::EnumNames<PhotoCore::PixmapInfoDetails::OffsetType>
{
    using E = PixmapInfoDetails::OffsetType;
    // Names for saving the shadow offset direction; a name not in the table reads as None.
    static constexpr std::array<EnumName<E>, 3> kTable{{
        {E::None, "None"},
        {E::Positive, "Positive"},
        {E::Negative, "Negative"},
    }};
    static constexpr E kFallback = E::None;
};

template <>
struct PhotoCore::FieldTable<PhotoCore::PixmapInfoDetails::RenderingType>
{
    using R = PixmapInfoDetails::RenderingType;
    // The stroke's keys come first.
    static constexpr auto kEntries = std::make_tuple(
        KALEON_INLINE_FIELDS(R, m_lineBase), KALEON_FIELD(R, m_roundingEnabled), KALEON_FIELD(R, m_radius),
        KALEON_FIELD(R, m_shadow), KALEON_FIELD(R, m_shadowColor), KALEON_FIELD(R, m_shadowIntensity),
        KALEON_FIELD(R, m_shadowOffsetX), KALEON_FIELD(R, m_shadowOffsetY), KALEON_FIELD(R, m_opacity));
};

namespace PhotoCore {

namespace PixmapInfoDetails {

bool RenderingType::operator==(const RenderingType& other) const
{
    return RenderingTypeBase::operator==(other) && m_roundingEnabled == other.m_roundingEnabled
        && m_radius == other.m_radius && m_shadow == other.m_shadow && m_shadowColor == other.m_shadowColor
        && m_shadowIntensity == other.m_shadowIntensity && m_shadowOffsetX == other.m_shadowOffsetX
        && m_shadowOffsetY == other.m_shadowOffsetY && m_opacity == other.m_opacity
        && m_lineBase == other.m_lineBase;
}

KALEON_DEFINE_RENDERING_FIELDS(RenderingType, RenderingTypeBase)

void RenderingType::FillStatisticsParams(std::map<std::string, std::string>& params) const
{
    // The base's parameters go in first; the keys set below replace any of the same name.
    RenderingTypeBase::FillStatisticsParams(params);
    params[KEY_PASTE_SHADOW] = GetFlagValue(m_shadow);
    // The angle counts as changed when either offset is not Positive; for example, X Positive with
    // Y Negative gives yes.
    params[KEY_PASTE_SHADOW_ANGLE_CHANGE] = GetFlagValue(m_shadowOffsetX != Positive || m_shadowOffsetY != Positive);
    // A NaN intensity counts as changed.
    params[KEY_PASTE_SHADOW_BLUR_CHANGE] = GetFlagValue(!(m_shadowIntensity == DefaultShadowIntensity));
    // Any colour other than 00 00 00 FF counts as changed.
    params[KEY_PASTE_SHADOW_COLOUR_CHANGE] = GetFlagValue(m_shadowColor != Proc::Color(0x00, 0x00, 0x00, 0xFF));
    params[KEY_PASTE_OPACITY_CHANGE] = GetFlagValue(m_opacity != DefaultOpacity);
    // Rounded corners need both the flag and a non-zero radius: a radius of 5 with rounding off
    // gives no.
    params[KEY_PASTE_ROUNDED_CORNERS] = GetFlagValue(m_roundingEnabled && m_radius != 0.0);
}

std::string RenderingType::GetFlagValue(bool flag)
{
    return flag ? StatisticSettings::VAL_YES : StatisticSettings::VAL_NO;
}

} // namespace PixmapInfoDetails

template struct ShapeInfoT<PixmapInfoDetails::RenderingType>;

KALEON_DEFINE_SHAPE_KIND(PixmapInfo)

void PixmapInfo::FillStatisticsParams(std::map<std::string, std::string>& params) const
{
    // The rendering's flags go in first, then the position's, which win for any key both set.
    m_rendering.FillStatisticsParams(params);
    m_position.FillStatisticsParams(params);
}

} // namespace PhotoCore
