#pragma once

#include <cstdint>

namespace Conf {

// Size and pixel aspect of a frame.
struct FrameInfo
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t ax = 0;
    std::uint32_t ay = 0;

    bool operator==(const FrameInfo& other) const
    {
        return width == other.width && height == other.height && ax == other.ax && ay == other.ay;
    }
    bool operator!=(const FrameInfo& other) const { return !(*this == other); }
};

} // namespace Conf
