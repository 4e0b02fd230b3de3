/*
 * Turns a double into the nearest fraction whose denominator stays within a limit by walking its
 * continued fraction. Each term extends the last two convergents through Combine. When the next
 * convergent would pass the limit or leave 64 bits, Distance compares the best semiconvergent
 * against the last convergent and keeps the closer one.
 */
#include "Core/Ratio.h"

#include <cmath>
#include <stdexcept>

namespace Core {

namespace {

struct Fraction
{
    std::int64_t numerator;
    std::int64_t denominator;
};

// t * high + low, or false when it leaves 64 bits.
bool Combine(std::int64_t t, const Fraction& high, const Fraction& low, Fraction& out)
{
    return !__builtin_mul_overflow(t, high.numerator, &out.numerator)
        && !__builtin_add_overflow(out.numerator, low.numerator, &out.numerator)
        && !__builtin_mul_overflow(t, high.denominator, &out.denominator)
        && !__builtin_add_overflow(out.denominator, low.denominator, &out.denominator);
}

long double Distance(long double x, const Fraction& f)
{
    return std::fabs(x - static_cast<long double>(f.numerator) / static_cast<long double>(f.denominator));
}

} // namespace

Ratio RatioFromDoubleApprox(double value, std::int64_t limit)
{
    if (limit < 1)
        throw std::invalid_argument("RatioFromDoubleApprox: limit below 1");
    constexpr long double kTwoPow63 = 9223372036854775808.0L;
    if (!std::isfinite(value) || std::fabs(static_cast<long double>(value)) >= kTwoPow63)
        throw std::out_of_range("RatioFromDoubleApprox: value out of range");

    // The sign is dropped here and put back on the numerator at the end, so the walk only sees x
    // >= 0.
    const long double x = std::fabs(static_cast<long double>(value));
    // The last two convergents; the first one, floor(x)/1, always fits.
    Fraction previous{0, 1};
    Fraction last{1, 0};
    long double rest = x;
    // A double's continued fraction ends long before 64 terms; the bound guards rounding.
    for (int step = 0; step < 64; ++step) {
        const long double whole = std::floor(rest);
        Fraction next{};
        const bool fits = whole < kTwoPow63 && Combine(static_cast<std::int64_t>(whole), last, previous, next)
            && next.denominator <= limit;
        if (!fits) {
            // The best semiconvergent below the limit may beat the last convergent.
            Fraction semi{};
            // This is the largest t that keeps t * last.denominator + previous.denominator within
            // the limit. For pi with limit 100, previous is 3/1 and last is 22/7, so t = 14, and
            // 311/99 beats 22/7.
            const std::int64_t t = (limit - previous.denominator) / last.denominator;
            if (t > 0 && Combine(t, last, previous, semi) && Distance(x, semi) < Distance(x, last))
                last = semi;
            break;
        }
        previous = last;
        last = next;
        const long double fraction = rest - whole;
        // An exact value ends here: for 72.5 the terms are 72, then 2, giving 145/2.
        if (fraction == 0)
            break;
        rest = 1 / fraction;
    }
    return Ratio(value < 0 ? -last.numerator : last.numerator, last.denominator);
}

std::string StringFromRatio(const Ratio& ratio)
{
    return std::to_string(ratio.numerator()) + "/" + std::to_string(ratio.denominator());
}

} // namespace Core
