#pragma once

#include "Conf/FrameInfo.h"
#include "Const.h"
#include "CoreSettingsGlobal.h"
#include "Proc/Geometry/Point.h"
#include "Proc/SettingsEffectTranspose.h"

#include <map>
#include <string>

namespace PhotoCore {

// Where a shape sits: its centre as fractions of the image's width and height (never
// clamped) and its rotation in degrees. Saved as "x", "y", "angle", "isDefault".
struct CORE_SETTINGS_EXPORT PositionType
{
    using Point = Proc::Geometry::Point<double>;

    static constexpr double DEFAULT_COORD = 0.5;

    double m_x = DEFAULT_COORD;
    double m_y = DEFAULT_COORD;
    double m_angle = 0.0;
    // Only stored, compared, copied and saved here.
    bool m_isDefault = true;

    PositionType() = default;
    // Angle 0; isDefault stays true.
    PositionType(double x, double y);

    Point GetPoint() const { return Point(m_x, m_y); }

    PositionType operator+(const Point& p) const;
    PositionType operator-(const Point& p) const;
    PositionType& operator+=(const Point& p);
    PositionType& operator-=(const Point& p);

    // All four fields, exactly.
    bool operator==(const PositionType& other) const;
    bool operator!=(const PositionType& other) const { return !(*this == other); }

    // Centre and angle to their defaults; isDefault keeps its value.
    void Reset();

    // Re-expresses the centre relative to roi inside frame; no clamping, a zero-sized roi
    // gives non-finite coordinates.
    void Crop(const Conf::FrameInfo& frame, const ROI& roi);
    // Turns the centre by the transpose type (taken modulo 4) and adds its quarter turns to
    // the angle, which then lies in (-180, 180].
    void Transpose(const Proc::SettingsEffectTranspose& transpose);

    void FillStatisticsParams(std::map<std::string, std::string>& params) const;
};

// True when both coordinates differ by less than 1e-5.
CORE_SETTINGS_EXPORT bool IsEqual(const Proc::Geometry::Point<double>& a, const Proc::Geometry::Point<double>& b);

} // namespace PhotoCore
