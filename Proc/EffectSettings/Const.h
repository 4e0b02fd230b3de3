#pragma once

#include "EffectSettingsGlobal.h"
#include "Proc/PixFmt.h"

#include <cstdint>
#include <vector>

namespace PhotoCore {

// Library-wide constants.
class EFFECT_SETTINGS_EXPORT Const
{
public:
    // The size or index that means "no limit" or "none".
    static constexpr unsigned int NO_VALUE = 0xFFFFFFFF;
    // RGB24, BGRA and BGR0.
    static const std::vector<Proc::PixFmt> CorePixelFormats;

    Const& operator=(const Const&) { return *this; }
    Const& operator=(Const&&) { return *this; }
};

// The larger of two indices, where NO_VALUE stands for none.
EFFECT_SETTINGS_EXPORT unsigned int MaxIndex(unsigned int first, unsigned int second);

// A rectangle: left and top edge, width and height.
struct EFFECT_SETTINGS_EXPORT ROI
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    // The smallest rectangle that holds both; an empty rectangle's corner still counts.
    // Results wrap to 32 bits where they overflow.
    ROI& Unite(const ROI& other);

    bool operator==(const ROI& other) const
    {
        return left == other.left && top == other.top && width == other.width && height == other.height;
    }
    bool operator!=(const ROI& other) const { return !(*this == other); }
};

} // namespace PhotoCore
