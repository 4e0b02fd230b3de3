#include "PropertyTreeScalar.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>
#include <stdexcept>

namespace {

std::string IntText(std::int64_t value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string DoubleText(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

PropertyTreeScalar::PropertyTreeScalar(bool value)
    : m_kind(Kind::Bool)
    , m_bool(value)
    , m_text(value ? "true" : "false")
{
}

PropertyTreeScalar::PropertyTreeScalar(std::string value)
    : m_kind(Kind::String)
    , m_int(0)
    , m_text(std::move(value))
{
}

PropertyTreeScalar::PropertyTreeScalar(const char* value)
    : PropertyTreeScalar(std::string(value))
{
}

PropertyTreeScalar::PropertyTreeScalar(Int64Tag, std::int64_t value)
    : m_kind(Kind::Int)
    , m_int(value)
    , m_text(IntText(value))
{
}

PropertyTreeScalar::PropertyTreeScalar(double value)
    : m_kind(Kind::Double)
    , m_double(value)
    , m_text(DoubleText(value))
{
}

std::int64_t PropertyTreeScalar::toInt() const
{
    switch (m_kind) {
    case Kind::Bool:
        return m_bool ? 1 : 0;
    case Kind::Int:
        return m_int;
    case Kind::Double: {
        // 2^63 is exactly representable; anything at or beyond it does not fit.
        constexpr double limit = 9223372036854775808.0;
        if (!std::isfinite(m_double) || m_double >= limit || m_double < -limit)
            throw std::out_of_range("PropertyTreeScalar: double out of the integer range");
        return static_cast<std::int64_t>(m_double);
    }
    case Kind::String: {
        std::int64_t value = 0;
        const char* begin = m_text.data();
        const char* end = begin + m_text.size();
        const auto result = std::from_chars(begin, end, value);
        if (result.ec == std::errc::result_out_of_range)
            throw std::out_of_range("PropertyTreeScalar: integer text out of range");
        if (result.ec != std::errc() || result.ptr != end)
            throw std::invalid_argument("PropertyTreeScalar: text is not an integer");
        return value;
    }
    }
    return 0;
}

double PropertyTreeScalar::toDouble() const
{
    switch (m_kind) {
    case Kind::Bool:
        return m_bool ? 1.0 : 0.0;
    case Kind::Int:
        return static_cast<double>(m_int);
    case Kind::Double:
        return m_double;
    case Kind::String: {
        double value = 0.0;
        const char* begin = m_text.data();
        const char* end = begin + m_text.size();
        const auto result = std::from_chars(begin, end, value);
        if (result.ec != std::errc() || result.ptr != end)
            throw std::invalid_argument("PropertyTreeScalar: text is not a number");
        return value;
    }
    }
    return 0.0;
}

void PropertyTreeScalar::convertTo(bool& out) const
{
    switch (m_kind) {
    case Kind::Bool:
        out = m_bool;
        return;
    case Kind::Int:
        out = m_int != 0;
        return;
    case Kind::Double:
        out = m_double != 0.0;
        return;
    case Kind::String:
        if (m_text == "true" || m_text == "1") {
            out = true;
            return;
        }
        if (m_text == "false" || m_text == "0" || m_text.empty()) {
            out = false;
            return;
        }
        throw std::invalid_argument("PropertyTreeScalar: text is not a bool");
    }
}

void PropertyTreeScalar::convertTo(std::string& out) const
{
    out = m_text;
}

bool PropertyTreeScalar::operator==(const PropertyTreeScalar& other) const
{
    if (m_kind != other.m_kind)
        return false;
    switch (m_kind) {
    case Kind::Bool:
        return m_bool == other.m_bool;
    case Kind::Int:
        return m_int == other.m_int;
    case Kind::Double:
        // NaN equals NaN here, so that a tree always equals its own copy.
        return m_double == other.m_double || (std::isnan(m_double) && std::isnan(other.m_double));
    case Kind::String:
        return m_text == other.m_text;
    }
    return false;
}

std::ostream& operator<<(std::ostream& os, const PropertyTreeScalar& scalar)
{
    if (scalar.kind() == PropertyTreeScalar::Kind::String)
        return os << '"' << scalar.toString() << '"';
    return os << scalar.toString();
}
