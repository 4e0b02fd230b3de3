/*
 * Defines the core pixel-format list, the index comparison that ignores NO_VALUE, and the
 * rectangle union.
 */
#include "Const.h"

#include <algorithm>

namespace PhotoCore {

const std::vector<Proc::PixFmt> Const::CorePixelFormats = {Proc::PIX_FMT_RGB24, Proc::PIX_FMT_BGRA,
                                                           Proc::PIX_FMT_BGR0};

unsigned int MaxIndex(unsigned int first, unsigned int second)
{
    // The result stays NO_VALUE only when both inputs are NO_VALUE; MaxIndex(NO_VALUE, 3) is 3.
    if (first == Const::NO_VALUE)
        return second;
    if (second == Const::NO_VALUE)
        return first;
    return std::max(first, second);
}

namespace {

std::int32_t Wrap(std::int64_t value)
{
    // Keeps the low 32 bits as a signed value: 2^31 becomes -2^31.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

} // namespace

ROI& ROI::Unite(const ROI& other)
{
    // 64-bit arithmetic: left + width may overflow 32 bits.
    const std::int64_t newLeft = std::min(left, other.left);
    const std::int64_t newTop = std::min(top, other.top);
    const std::int64_t right = std::max(std::int64_t(left) + width, std::int64_t(other.left) + other.width);
    const std::int64_t bottom = std::max(std::int64_t(top) + height, std::int64_t(other.top) + other.height);
    left = Wrap(newLeft);
    top = Wrap(newTop);
    // Example: (0, 0, 10, 10) with (5, -3, 2, 2) gives right 10, bottom 10 and top -3, so the
    // result is (0, -3, 10, 13).
    width = Wrap(right - newLeft);
    height = Wrap(bottom - newTop);
    return *this;
}

} // namespace PhotoCore
