#pragma once

#include <cstdint>

namespace PhotoCore {

// One bit per shape kind; All is the mask of every kind.
enum class ShapeType : std::uint32_t {
    Text = 0x1,
    Line = 0x2,
    Arrow = 0x4,
    Rectangle = 0x8,
    Ellipse = 0x10,
    Marker = 0x20,
    ShapedArrow = 0x40,
    Pixmap = 0x80,
    Foreground = 0x100,
    Balloon = 0x200,
    Lasso = 0x400,
    Group = 0x800,
    Border = 0x1000,
    Collage = 0x2000,
    TranscalableImage = 0x4000,
    Background = 0x8000,
    All = 0xFFFF,
};

} // namespace PhotoCore
