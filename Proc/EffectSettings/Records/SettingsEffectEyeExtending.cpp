/*
 * Defines the eye extending record's constructor, destructor and emptiness test; the record counts
 * as empty when either eye's contour has no points.
 */
#include "SettingsEffectEyeExtending.h"

#include <utility>

namespace Proc {

SettingsEffectEyeExtending::SettingsEffectEyeExtending(FaceEyes eyes)
    : m_eyes(std::move(eyes))
{
}

SettingsEffectEyeExtending::~SettingsEffectEyeExtending() = default;

bool SettingsEffectEyeExtending::IsEmpty() const
{
    return m_eyes.m_left.m_contour.m_contour.empty() || m_eyes.m_right.m_contour.m_contour.empty();
}

} // namespace Proc
