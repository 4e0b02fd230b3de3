/*
 * Defines the chroma constructor, which sets the two colours and leaves the other fields at their
 * member defaults, and the destructor. Also defines equality, which compares all twelve fields
 * exactly, including both threshold doubles, so a NaN threshold makes a record unequal to its
 * copy.
 */
#include "SettingsEffectReplaceChroma.h"

namespace Proc {

SettingsEffectReplaceChroma::SettingsEffectReplaceChroma(Color replaceColor, Color baseColor)
    : m_replaceColor(replaceColor)
    , m_baseColor(baseColor)
{
}

SettingsEffectReplaceChroma::~SettingsEffectReplaceChroma() = default;

bool SettingsEffectReplaceChroma::operator==(const SettingsEffectReplaceChroma& other) const
{
    return m_replaceColor == other.m_replaceColor && m_baseColor == other.m_baseColor
        && m_strength == other.m_strength && m_maxValue == other.m_maxValue && m_minValue == other.m_minValue
        && m_maxThreshold == other.m_maxThreshold && m_minThreshold == other.m_minThreshold
        && m_useBaseColor == other.m_useBaseColor && m_keepLuma == other.m_keepLuma
        && m_correctLuma == other.m_correctLuma && m_x == other.m_x && m_y == other.m_y;
}

} // namespace Proc
