#pragma once

#include <cmath>

namespace Proc::detail {

// The few doubles that the engine rounds anyway compare with this tolerance; every other
// double compares exactly. The difference must lie strictly below it, so a NaN never does.
constexpr double kRecordTolerance = 0.00001;

// Equal values first: an infinity minus itself is NaN, yet it equals itself.
inline bool NearlyEqual(double a, double b)
{
    return a == b || std::fabs(a - b) < kRecordTolerance;
}

} // namespace Proc::detail
