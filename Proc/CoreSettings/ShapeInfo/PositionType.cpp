/*
 * Implements a shape's position: point offsets move only the centre, equality compares every field
 * exactly, and Reset, Crop and Transpose keep the centre on the same image content as the frame
 * changes. Only Transpose touches the angle. The statistics hook adds nothing for a position.
 */
#include "ShapeInfo/PositionType.h"

#include "ShapeInfo/ShapeFields_p.h"

#include <cmath>

namespace PhotoCore {

PositionType::PositionType(double x, double y)
    : m_x(x), m_y(y)
{
}

PositionType PositionType::operator+(const Point& p) const
{
    // The binary operators copy, then reuse the compound ones, so the arithmetic lives in one
    // place.
    PositionType result(*this);
    return result += p;
}

PositionType PositionType::operator-(const Point& p) const
{
    PositionType result(*this);
    return result -= p;
}

PositionType& PositionType::operator+=(const Point& p)
{
    m_x += p.x;
    m_y += p.y;
    return *this;
}

PositionType& PositionType::operator-=(const Point& p)
{
    m_x -= p.x;
    m_y -= p.y;
    return *this;
}

bool PositionType::operator==(const PositionType& other) const
{
    return m_x == other.m_x && m_y == other.m_y && m_angle == other.m_angle && m_isDefault == other.m_isDefault;
}

void PositionType::Reset()
{
    m_x = DEFAULT_COORD;
    m_y = DEFAULT_COORD;
    m_angle = 0.0;
}

void PositionType::Crop(const Conf::FrameInfo& frame, const ROI& roi)
{
    // The fraction becomes pixels in the frame, shifts by the roi's origin, and becomes a fraction
    // of the roi: x 0.5 in a 1000-wide frame with roi left 250 and width 500 gives (500 - 250) /
    // 500 = 0.5.
    m_x = (static_cast<double>(frame.width) * m_x - roi.left) / static_cast<double>(roi.width);
    m_y = (static_cast<double>(frame.height) * m_y - roi.top) / static_cast<double>(roi.height);
}

void PositionType::Transpose(const Proc::SettingsEffectTranspose& transpose)
{
    // Both old coordinates are copied first because each case writes one coordinate before reading
    // the other.
    const double x = m_x;
    const double y = m_y;
    double added = 0.0;
    switch (ShapeFields::TransposeType(transpose)) {
    // A quarter turn: the centre (0.2, 0.1) goes to (1 - 0.1, 0.2) = (0.9, 0.2), and 90 is added
    // to the angle.
    case 1:
        m_x = 1.0 - y;
        m_y = x;
        added = 90.0;
        break;
    case 2:
        m_x = 1.0 - x;
        m_y = 1.0 - y;
        added = 180.0;
        break;
    case 3:
        m_x = y;
        m_y = 1.0 - x;
        added = 270.0;
        break;
    default:
        break;
    }
    // Adding 360 keeps fmod's argument non-negative for any stored angle above -360 - added. For
    // example, 170 + 90 gives 260, which then folds to -100.
    double angle = std::fmod(m_angle + added + 360.0, 360.0);
    if (angle > 180.0)
        angle -= 360.0;
    m_angle = angle;
}

void PositionType::FillStatisticsParams(std::map<std::string, std::string>&) const
{
}

bool IsEqual(const Proc::Geometry::Point<double>& a, const Proc::Geometry::Point<double>& b)
{
    return std::fabs(a.x - b.x) < 1e-5 && std::fabs(a.y - b.y) < 1e-5;
}

} // namespace PhotoCore
