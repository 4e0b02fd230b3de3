/*
 * Defines the texture record's destructor and equality, which checks alpha and position, then
 * mode, texture, flip, transpose and preview, stopping at the first mismatch.
 */
#include "SettingsEffectTexture.h"

namespace Proc {

SettingsEffectTexture::~SettingsEffectTexture() = default;

bool SettingsEffectTexture::operator==(const SettingsEffectTexture& other) const
{
    return m_alpha == other.m_alpha && m_x == other.m_x && m_y == other.m_y && m_resizeMode == other.m_resizeMode
        && m_texture == other.m_texture && m_flip == other.m_flip && m_transpose == other.m_transpose
        && m_isPreview == other.m_isPreview;
}

} // namespace Proc
