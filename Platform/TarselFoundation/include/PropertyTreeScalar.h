#pragma once

#include "TarselFoundationExport.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <type_traits>

// One value of a property tree: a bool, a 64-bit signed integer, a double or a text.
// Every scalar also carries its text form, built at construction so that a shared const
// tree can be read from several threads without a lazily filled cache.
class TARSEL_FOUNDATION_EXPORT PropertyTreeScalar
{
public:
    enum class Kind { Bool, Int, Double, String };

    PropertyTreeScalar(bool value);
    PropertyTreeScalar(std::string value);
    // Without these, a string literal would bind to bool and an int would be ambiguous.
    PropertyTreeScalar(const char* value);
    template <class T,
              std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    PropertyTreeScalar(T value)
        : PropertyTreeScalar(Int64Tag{}, static_cast<std::int64_t>(value))
    {
    }
    PropertyTreeScalar(double value);

    Kind kind() const { return m_kind; }

    // Double: truncated toward zero; NaN or out of the 64-bit range throws std::out_of_range.
    // String: the whole text as a decimal number, else std::invalid_argument.
    std::int64_t toInt() const;
    // String: the whole text as a number, else std::invalid_argument.
    double toDouble() const;
    // Numbers give their decimal text ("true"/"false" for bools, shortest round trip for doubles).
    const std::string& toString() const { return m_text; }
    const char* toCString() const { return m_text.c_str(); }

    // String: "true"/"1" and "false"/"0"/"" convert; other texts throw std::invalid_argument.
    void convertTo(bool& out) const;
    void convertTo(std::string& out) const;

    bool operator==(const PropertyTreeScalar& other) const;
    bool operator!=(const PropertyTreeScalar& other) const { return !(*this == other); }

private:
    struct Int64Tag {};
    PropertyTreeScalar(Int64Tag, std::int64_t value);

    Kind m_kind;
    union {
        bool m_bool;
        std::int64_t m_int;
        double m_double;
    };
    std::string m_text;
};

TARSEL_FOUNDATION_EXPORT std::ostream& operator<<(std::ostream& os, const PropertyTreeScalar& scalar);
