#pragma once

// The arithmetic of the progress indicators, apart from painting. Ranges and track lengths are
// multiplied in 64 bits, so byte-count ranges and wide bars do not overflow; the theme's
// animation factors are made harmless before they reach integer arithmetic.

#include <QRectF>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Corvel::ProgressGeometry {

// Angles in sixteenths of a degree, as QPainter::drawArc takes them.
constexpr int kFullTurn = 5760;
constexpr int kTwelveOClock = 1440;

struct Arc
{
    int start;
    int span;
};

struct BarTrack
{
    int top;
    int height;
    double radius;
    int travel;
};

struct Segment
{
    int x;
    int width;
};

// How far the value is into a non-empty range, in per mille; a value below the minimum counts as
// the minimum.
inline int PerMille(int value, int minimum, int maximum)
{
    const std::int64_t range = std::int64_t(maximum) - minimum;
    if (range <= 0)
        return 0;
    const std::int64_t done = std::min<std::int64_t>(std::int64_t(std::max(value, minimum)) - minimum, range);
    return int(done * 1000 / range);
}

// The busy length as a fraction in [0, 1]; outside it the cycle arithmetic would divide by zero.
inline double Relative(double relative)
{
    return std::isnan(relative) ? 0.0 : std::clamp(relative, 0.0, 1.0);
}

// int(product) modulo `modulus`, without the undefined conversion of a product that has
// outgrown int (after weeks of animation, or from a wild theme factor).
inline int Cycle(double product, int modulus)
{
    const double whole = std::trunc(product);
    return std::isfinite(whole) ? int(std::fmod(whole, double(modulus))) : 0;
}

// A d x d square centred in the widget, d = the shorter side less the ring's pen width.
inline QRectF RingRect(const QRect& r, int thickness)
{
    const int d = std::min(r.height(), r.width()) - thickness;
    return QRectF(r.x() + (r.width() - d) / 2.0, r.y() + (r.height() - d) / 2.0, d, d);
}

// Ends at twelve o'clock and grows clockwise from it.
inline Arc RingValueArc(int perMille)
{
    const int span = perMille * kFullTurn / 1000;
    return {kTwelveOClock - span, span};
}

inline Arc RingBusyArc(unsigned frame, double speed, double relative)
{
    const int g = Cycle(double(frame) * speed, 1000);
    const int a = g * kFullTurn / 1000;
    const int b = (g - int(Relative(relative) * -1000.0)) * kFullTurn / 1000;
    return {kTwelveOClock - b, b - a};
}

inline BarTrack Bar(const QRect& r, int thickness)
{
    const int h = std::min(thickness, r.height());
    return {(r.height() - h) / 2, h, double(h / 2), r.width() - h};
}

// The filled part starts as a dot of the bar's height at the left end.
inline Segment BarValue(const BarTrack& bar, int perMille)
{
    const std::int64_t filled = std::int64_t(std::max(perMille, 0)) * bar.travel / 1000;
    return {0, bar.height + int(filled)};
}

// Over one cycle the segment enters at the left, grows to its busy length, slides right and
// shrinks into the right end.
inline Segment BarBusy(const BarTrack& bar, unsigned frame, double speed, double relative)
{
    const double fraction = Relative(relative);
    const int length = int(fraction * 1000.0);
    const int v = Cycle(double(frame) * speed * (fraction + 1.0), length + 1000);
    const int s = std::max(v - length, 0);
    const int e = std::min(v, 1000);
    const std::int64_t x = std::int64_t(bar.travel) * s / 1000;
    const std::int64_t width = std::int64_t(std::max(e, s) - s) * bar.travel / 1000;
    return {int(x), int(width) + bar.height};
}

} // namespace Corvel::ProgressGeometry
