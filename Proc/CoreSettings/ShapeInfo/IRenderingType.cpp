/*
 * Shared helpers that rendering types call to follow image edits, each updating the sizes and
 * angle passed by reference. CropImpl rescales relative sizes to a kept region, ResizeImpl re-fits
 * a rotated rectangle and its size to a frame whose axes may scale differently, and
 * GetTransposeAspect tells callers whether a transpose swaps the axes.
 */
#include "ShapeInfo/IRenderingType.h"

#include "ShapeInfo/ShapeFields_p.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace PhotoCore {

IRenderingType::~IRenderingType() = default;

void IRenderingType::CropImpl(const Conf::FrameInfo& frame, const ROI& roi, double& width, double& height)
{
    // A region half the frame's width doubles the relative width: 0.2 with W 1000 and roi.width
    // 500 becomes 0.4.
    width *= static_cast<double>(frame.width) / static_cast<double>(roi.width);
    height *= static_cast<double>(frame.height) / static_cast<double>(roi.height);
}

void IRenderingType::ResizeImpl(const Conf::FrameInfo& oldFrame, const Conf::FrameInfo& newFrame, double& width,
                                double& height, PositionType& position, unsigned int& size)
{
    const double w0 = oldFrame.width;
    const double h0 = oldFrame.height;
    const double w1 = newFrame.width;
    const double h1 = newFrame.height;

    const double a = position.m_angle * ShapeFields::kPi / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double sx = w1 / w0;
    const double sy = h1 / h0;
    const double pw = w0 * width;
    const double ph = h0 * height;
    // kx and ky are how much a unit length along and across the angle stretches. At 0 degrees with
    // sx 2 and sy 1 they are 2 and 1, so a 0.5 x 0.2 rectangle going from 100 x 100 to 200 x 100
    // gives lw 100 and lh 20. It takes the else branch and stays 0.5 x 0.2 at angle 0.
    const double kx = std::sqrt((s * sy) * (s * sy) + (c * sx) * (c * sx));
    const double ky = std::sqrt((c * sy) * (c * sy) + (s * sx) * (s * sx));
    const double lw = kx * pw;
    const double lh = ky * ph;

    const bool heightKept = lh > lw;
    double angle = 0.0;
    if (heightKept) {
        width = sx * pw * (sy / ky) / w1;
        height = lh / h1;
        angle = std::acos((sy / ky) * c);
    } else {
        width = lw / w1;
        height = sy * ph * (sx / kx) / h1;
        angle = std::acos((sx / kx) * c);
    }
    // acos only yields 0 to 180 degrees, so copysign puts back a negative angle's sign.
    position.m_angle = std::copysign(angle * 180.0 / ShapeFields::kPi, position.m_angle);

    const double turned = position.m_angle * ShapeFields::kPi / 180.0;
    const double c1 = std::cos(turned);
    const double s1 = std::sin(turned);
    const double f = heightKept ? std::sqrt((s1 * sy) * (s1 * sy) + (c1 * sx) * (c1 * sx))
                                : std::sqrt((c1 * sy) * (c1 * sy) + (s1 * sx) * (s1 * sx));
    // f is the stretch across the new direction; in the example above it is 1, so the size stays
    // as it was.
    const double scaled = std::round(f * size);
    // Converting NaN or a value beyond 32 bits to unsigned is undefined: keep the old size.
    if (!std::isfinite(scaled) || scaled > static_cast<double>(std::numeric_limits<unsigned int>::max()))
        return;
    size = std::max(1u, static_cast<unsigned int>(scaled));
}

double IRenderingType::GetTransposeAspect(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose)
{
    if ((ShapeFields::TransposeType(transpose) & ~2) == 0)
        return -1.0;
    return static_cast<double>(frame.height) / static_cast<double>(frame.width);
}

} // namespace PhotoCore
