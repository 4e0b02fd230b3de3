/*
 * Converts a colour to and from eight hex digits. Writing emits the four bytes in order; reading
 * parses one 32-bit number and splits it back into bytes, most significant first.
 */
#include "ColorHex.h"

#include <cctype>
#include <cstdint>
#include <stdexcept>

namespace PhotoCore {

void WriteColorHex(const Proc::Color& color, PropertyTree& tree)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    // Bytes go in the order r, g, b, a: r=0x12, g=0x34, b=0x56, a=0x78 writes "12345678".
    const std::uint8_t bytes[4] = {color.r, color.g, color.b, color.a};
    std::string text(8, '0');
    for (int i = 0; i < 4; ++i) {
        // The high nibble comes first: 0xa5 gives 'a' then '5'.
        text[2 * i] = kDigits[bytes[i] >> 4];
        text[2 * i + 1] = kDigits[bytes[i] & 0xf];
    }
    // Replaces whatever the tree held with a single text scalar.
    tree = PropertyTree(PropertyTreeScalar(std::move(text)));
}

namespace {

// Returns the digit's value, or -1 for anything that is not a hex digit.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// strtoul in base 16 as a 32-bit unsigned long does it; std::stoul is 64-bit here and would
// accept what the stored format rejects.
std::uint32_t ParseHex32(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // "0x" is a prefix only when a hex digit follows; otherwise the "0" is the number.
    if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')
        && HexDigit(text[i + 2]) >= 0)
        i += 2;
    // After white space, sign and prefix, a hex digit must come next.
    if (i >= text.size() || HexDigit(text[i]) < 0)
        throw std::invalid_argument("invalid stoul argument");
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0)
            break;
        value = value * 16 + static_cast<std::uint64_t>(digit);
        // The check runs per digit, so "100000000" throws at its ninth digit, long before the
        // 64-bit value could overflow.
        if (value > 0xFFFFFFFFu)
            throw std::out_of_range("stoul argument out of range");
    }
    const auto magnitude = static_cast<std::uint32_t>(value);
    // Negation wraps modulo 2^32: "-1" gives 0xFFFFFFFF, all four bytes 255.
    return negative ? static_cast<std::uint32_t>(0u - magnitude) : magnitude;
}

} // namespace

void ReadColorHex(const PropertyTree& tree, Proc::Color& color)
{
    const std::uint32_t number = ParseHex32(tree.getScalar().toString());
    // Shifts the bytes back out: 0x12345678 gives r=0x12, g=0x34, b=0x56, a=0x78.
    color = Proc::Color(static_cast<std::uint8_t>(number >> 24), static_cast<std::uint8_t>(number >> 16),
                        static_cast<std::uint8_t>(number >> 8), static_cast<std::uint8_t>(number));
}

} // namespace PhotoCore
