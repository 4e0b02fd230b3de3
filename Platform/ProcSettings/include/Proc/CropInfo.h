#pragma once

#include <cstdint>

namespace Proc {

// A crop region: how far each edge moves in, in pixels. Plain value, all zero by default.
struct CropInfo
{
    std::int32_t m_left = 0;
    std::int32_t m_right = 0;
    std::int32_t m_top = 0;
    std::int32_t m_bottom = 0;

    bool operator==(const CropInfo& other) const
    {
        return m_left == other.m_left && m_right == other.m_right && m_top == other.m_top && m_bottom == other.m_bottom;
    }
    bool operator!=(const CropInfo& other) const { return !(*this == other); }
};

} // namespace Proc
