/*
 * Defines the constructor, which copies the rectangle and strength as given with no checks, and
 * the destructor.
 */
#include "SettingsEffectReduceLocalLuma.h"

namespace Proc {

SettingsEffectReduceLocalLuma::SettingsEffectReduceLocalLuma(std::int32_t x, std::int32_t y, std::int32_t width,
                                                             std::int32_t height, double strength)
    : m_x(x)
    , m_y(y)
    , m_width(width)
    , m_height(height)
    , m_strength(strength)
{
}

SettingsEffectReduceLocalLuma::~SettingsEffectReduceLocalLuma() = default;

} // namespace Proc
