/*
 * Gives the adjuster record its constructor, which raises the nested smart blur's radii, and its
 * member-by-member equality.
 */
#include "SettingsEffectAdjuster.h"

namespace Proc {

SettingsEffectAdjuster::SettingsEffectAdjuster()
{
    // Runs after every member has been default-constructed, so only this nested blur gets radius
    // 100 for both luma and chroma.
    m_smartBlur.SetLumaRadius(100);
    m_smartBlur.SetChromaRadius(100);
}

SettingsEffectAdjuster::~SettingsEffectAdjuster() = default;

bool SettingsEffectAdjuster::operator==(const SettingsEffectAdjuster& other) const
{
    // Nested records compare with their own operator==. Every member must appear here, or two
    // adjusters that differ only in a missing member would compare equal.
    return m_colorBalanceAuto == other.m_colorBalanceAuto && m_colorBalance == other.m_colorBalance
        && m_vibrance == other.m_vibrance && m_detailsEnhance == other.m_detailsEnhance
        && m_smartBlur == other.m_smartBlur && m_colorizeHue == other.m_colorizeHue
        && m_colorizeSaturation == other.m_colorizeSaturation && m_colorizeLightness == other.m_colorizeLightness
        && m_colorizeIntensity == other.m_colorizeIntensity && m_temperature == other.m_temperature
        && m_temperatureIntensity == other.m_temperatureIntensity && m_brightness == other.m_brightness
        && m_contrast == other.m_contrast && m_gamma == other.m_gamma && m_hue == other.m_hue
        && m_hueIntensity == other.m_hueIntensity && m_highlights == other.m_highlights
        && m_highlightsIntensity == other.m_highlightsIntensity && m_shadows == other.m_shadows
        && m_shadowsIntensity == other.m_shadowsIntensity;
}

} // namespace Proc
