#pragma once

#include <cstdint>

namespace Proc {

// A colour: four bytes in memory order red, green, blue, alpha.
struct Color
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr Color() = default;
    constexpr Color(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha)
    {
    }

    // The bytes of a little-endian 32-bit unit: 0xFF000000 is 00 00 00 FF, opaque black.
    static constexpr Color FromUnit(std::uint32_t unit)
    {
        return Color(static_cast<std::uint8_t>(unit), static_cast<std::uint8_t>(unit >> 8),
                     static_cast<std::uint8_t>(unit >> 16), static_cast<std::uint8_t>(unit >> 24));
    }
    constexpr std::uint32_t ToUnit() const
    {
        return std::uint32_t(r) | std::uint32_t(g) << 8 | std::uint32_t(b) << 16 | std::uint32_t(a) << 24;
    }

    constexpr bool operator==(const Color& other) const { return ToUnit() == other.ToUnit(); }
    constexpr bool operator!=(const Color& other) const { return !(*this == other); }
};

} // namespace Proc
