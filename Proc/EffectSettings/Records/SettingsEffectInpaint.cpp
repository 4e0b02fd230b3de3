/*
 * Defines the inpaint destructor and its equality, which uses detail::NearlyEqual to tolerate tiny
 * differences in lookup size.
 */
#include "SettingsEffectInpaint.h"

#include "RecordTolerance_p.h"

namespace Proc {

SettingsEffectInpaint::~SettingsEffectInpaint() = default;

bool SettingsEffectInpaint::operator==(const SettingsEffectInpaint& other) const
{
    return detail::NearlyEqual(m_lookupSize, other.m_lookupSize) && m_patchSize == other.m_patchSize;
}

} // namespace Proc
