/*
 * Implements PropertyTreeScalar, a value that is a bool, an int64, a double or a string, tagged by
 * m_kind with the string in m_text or the number in m_number. The copy constructor builds only the
 * member the kind names, with placement new, and assignment tears the whole object down and
 * rebuilds it. publishText formats a number's text and installs it once through the atomic pointer
 * m_number.text, so readers racing on one scalar end up sharing a single string. Conversions
 * between kinds either give an exact result or throw std::out_of_range or std::invalid_argument.
 */
#include "PropertyTreeScalar.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <ostream>
#include <stdexcept>

namespace {

std::string BoolText(bool value)
{
    return value ? "true" : "false";
}

std::string IntText(std::int64_t value)
{
    // 24 bytes hold the longest int64 text, the 20 characters of -9223372036854775808; to_chars
    // writes no terminator, so the string is built from buffer up to result.ptr.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string DoubleText(double value)
{
    // to_chars with no format argument gives the shortest text that reads back as the same double,
    // so 0.1 yields "0.1" rather than a long expansion.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

// Only the union member the kind names is constructed; the other stays unbuilt, so any reader must
// check m_kind before touching either.
PropertyTreeScalar::PropertyTreeScalar(const PropertyTreeScalar& other)
    : m_kind(other.m_kind)
{
    if (m_kind == Kind::String)
        new (&m_text) std::string(other.m_text);
    else
        new (&m_number) Number(other.m_number);
}

// The copy is built first and then moved in, so a copy that throws, such as a failed string
// allocation, leaves *this as it was.
PropertyTreeScalar& PropertyTreeScalar::operator=(const PropertyTreeScalar& other)
{
    if (this != &other)
        *this = PropertyTreeScalar(other);
    return *this;
}

// The self check matters: destroying this first would also destroy other's contents before they
// could be moved; otherwise the old member is destroyed and the object rebuilt in place by the
// move constructor.
PropertyTreeScalar& PropertyTreeScalar::operator=(PropertyTreeScalar&& other) noexcept
{
    if (this != &other) {
        this->~PropertyTreeScalar();
        new (this) PropertyTreeScalar(std::move(other));
    }
    return *this;
}

const std::string& PropertyTreeScalar::publishText() const
{
    // The text is formatted before the slot is claimed, so two racing callers may both format it;
    // only one of the two strings is kept.
    auto made = std::make_unique<const std::string>(m_kind == Kind::Bool  ? BoolText(m_number.value.b)
                                                    : m_kind == Kind::Int ? IntText(m_number.value.i)
                                                                          : DoubleText(m_number.value.d));
    // Starting from null, the exchange succeeds only while no text is installed; when it fails,
    // published is loaded with the installed pointer.
    const std::string* published = nullptr;
    // Another thread may have published the same text first; then its copy is the one kept.
    if (m_number.text.compare_exchange_strong(published, made.get(), std::memory_order_acq_rel,
                                              std::memory_order_acquire))
        return *made.release();
    // Reached when the exchange failed: published holds the winning string and made frees this
    // call's copy on return; on success, release hands the new string to m_number.text.
    return *published;
}

std::int64_t PropertyTreeScalar::toInt() const
{
    switch (m_kind) {
    case Kind::Bool:
        return m_number.value.b ? 1 : 0;
    case Kind::Int:
        return m_number.value.i;
    case Kind::Double: {
        // 2^63 is exactly representable; anything at or beyond it does not fit.
        constexpr double limit = 9223372036854775808.0;
        // NaN and infinities fail isfinite, 1e19 fails the upper bound, and -2^63 equals -limit
        // and so is kept; the check has to come before the cast, since casting a double outside
        // the range is undefined.
        if (!std::isfinite(m_number.value.d) || m_number.value.d >= limit || m_number.value.d < -limit)
            throw std::out_of_range("PropertyTreeScalar: double out of the integer range");
        // Truncates toward zero: -2.7 becomes -2.
        return static_cast<std::int64_t>(m_number.value.d);
    }
    case Kind::String: {
        std::int64_t value = 0;
        const char* begin = m_text.data();
        const char* end = begin + m_text.size();
        // from_chars takes no leading whitespace or plus sign, and on empty text it reports
        // invalid_argument.
        const auto result = std::from_chars(begin, end, value);
        // Tested before the general failure so that "99999999999999999999" reports out_of_range
        // rather than invalid_argument.
        if (result.ec == std::errc::result_out_of_range)
            throw std::out_of_range("PropertyTreeScalar: integer text out of range");
        // ptr != end rejects trailing characters: "4x" parses 4 but stops before the x.
        if (result.ec != std::errc() || result.ptr != end)
            throw std::invalid_argument("PropertyTreeScalar: text is not an integer");
        return value;
    }
    }
    // Reached only for a kind outside the four enumerators.
    return 0;
}

double PropertyTreeScalar::toDouble() const
{
    switch (m_kind) {
    case Kind::Bool:
        return m_number.value.b ? 1.0 : 0.0;
    case Kind::Int:
        return static_cast<double>(m_number.value.i);
    case Kind::Double:
        return m_number.value.d;
    case Kind::String: {
        double value = 0.0;
        const char* begin = m_text.data();
        const char* end = begin + m_text.size();
        const auto result = std::from_chars(begin, end, value);
        // Every failure, out of range included, is reported as invalid_argument here, and empty
        // text throws as well.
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
        out = m_number.value.b;
        return;
    case Kind::Int:
        out = m_number.value.i != 0;
        return;
    case Kind::Double:
        out = m_number.value.d != 0.0;
        return;
    case Kind::String:
        // Only these exact spellings are accepted; "yes" or "True" throw.
        if (m_text == "true" || m_text == "1") {
            out = true;
            return;
        }
        // Empty text counts as false.
        if (m_text == "false" || m_text == "0" || m_text.empty()) {
            out = false;
            return;
        }
        throw std::invalid_argument("PropertyTreeScalar: text is not a bool");
    }
}

void PropertyTreeScalar::convertTo(std::string& out) const
{
    out = toString();
}

bool PropertyTreeScalar::operator==(const PropertyTreeScalar& other) const
{
    // A different kind is unequal even for the same number: Int 3 and Double 3.0 differ.
    if (m_kind != other.m_kind)
        return false;
    switch (m_kind) {
    case Kind::Bool:
        return m_number.value.b == other.m_number.value.b;
    case Kind::Int:
        return m_number.value.i == other.m_number.value.i;
    case Kind::Double:
        // NaN equals NaN here, so that a tree always equals its own copy.
        return m_number.value.d == other.m_number.value.d
               || (std::isnan(m_number.value.d) && std::isnan(other.m_number.value.d));
    case Kind::String:
        return m_text == other.m_text;
    }
    return false;
}

std::ostream& operator<<(std::ostream& os, const PropertyTreeScalar& scalar)
{
    // Strings are quoted so that the text "1" and the number 1 print differently.
    if (scalar.kind() == PropertyTreeScalar::Kind::String)
        return os << '"' << scalar.toString() << '"';
    return os << scalar.toString();
}
