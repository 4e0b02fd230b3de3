#pragma once

#include "Core/TarselCoreExport.h"

#include <boost/rational.hpp>

#include <cstdint>
#include <string>

namespace Core {

using Ratio = boost::rational<std::int64_t>;

// The fraction closest to value whose denominator is at most limit (a best rational
// approximation from the continued fraction). Throws std::invalid_argument for a limit
// below 1 and std::out_of_range for a value that is not finite or beyond 64 bits.
TARSEL_CORE_EXPORT Ratio RatioFromDoubleApprox(double value, std::int64_t limit);

// "numerator/denominator" in lowest terms, the sign on the numerator: "300/1", "-1/2".
TARSEL_CORE_EXPORT std::string StringFromRatio(const Ratio& ratio);

} // namespace Core
