#pragma once

#include <cstdint>
#include <vector>

namespace Proc {

// The input of the point-segmentation effect: points inside and outside the object to
// select, and the engine's last result, an opaque block of 32-bit values. A plain value.
struct SettingsEffectPointSegmentation
{
    struct Point
    {
        std::int32_t m_x = 0;
        std::int32_t m_y = 0;

        bool operator==(const Point& other) const { return m_x == other.m_x && m_y == other.m_y; }
        bool operator!=(const Point& other) const { return !(*this == other); }
    };

    std::vector<std::uint32_t> m_lastSelection;
    std::vector<Point> m_positive;
    std::vector<Point> m_negative;
};

} // namespace Proc
