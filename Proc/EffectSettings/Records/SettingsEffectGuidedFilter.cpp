/*
 * Defines the guided filter constructor, which copies radius, depth and eps unchecked, and the
 * destructor.
 */
#include "SettingsEffectGuidedFilter.h"

namespace Proc {

SettingsEffectGuidedFilter::SettingsEffectGuidedFilter(std::int32_t radius, std::int32_t depth, double eps)
    : m_radius(radius)
    , m_depth(depth)
    , m_eps(eps)
{
}

SettingsEffectGuidedFilter::~SettingsEffectGuidedFilter() = default;

} // namespace Proc
