/*
 * A two-coordinate value whose members are value-initialised, zero for arithmetic T, and compared
 * exactly with T's ==.
 */
#pragma once

namespace Proc::Geometry {

// A point of the plane.
template <class T>
struct Point
{
    T x{};
    T y{};

    constexpr Point() = default;
    constexpr Point(T xValue, T yValue)
        : x(xValue), y(yValue)
    {
    }

    constexpr bool operator==(const Point& other) const { return x == other.x && y == other.y; }
    constexpr bool operator!=(const Point& other) const { return !(*this == other); }
};

} // namespace Proc::Geometry
