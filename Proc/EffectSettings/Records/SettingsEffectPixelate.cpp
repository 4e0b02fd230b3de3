/*
 * Defines the pixelate destructor, the equality that uses NearlyEqual on strength, and IsEmpty,
 * which compares strength with detail::kRecordTolerance.
 */
#include "SettingsEffectPixelate.h"

#include "RecordTolerance_p.h"

namespace Proc {

SettingsEffectPixelate::~SettingsEffectPixelate() = default;

bool SettingsEffectPixelate::operator==(const SettingsEffectPixelate& other) const
{
    return detail::NearlyEqual(m_strength, other.m_strength) && m_methodDownscale == other.m_methodDownscale
        && m_methodUpscale == other.m_methodUpscale;
}

bool SettingsEffectPixelate::IsEmpty() const
{
    return m_strength < detail::kRecordTolerance;
}

} // namespace Proc
