#pragma once

#include "TarselFoundationExport.h"

#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <type_traits>

// One value of a property tree: a bool, a 64-bit signed integer, a double or a text.
// A number's text form is made on the first toString() and published atomically, so a
// shared const tree can be read from several threads at once.
class TARSEL_FOUNDATION_EXPORT PropertyTreeScalar
{
public:
    enum class Kind : std::uint8_t { Bool, Int, Double, String };

    PropertyTreeScalar(bool value) noexcept
        : m_kind(Kind::Bool)
        , m_number(value)
    {
    }
    PropertyTreeScalar(std::string value) noexcept
        : m_kind(Kind::String)
        , m_text(std::move(value))
    {
    }
    // Without these, a string literal would bind to bool and an int would be ambiguous.
    PropertyTreeScalar(const char* value)
        : PropertyTreeScalar(std::string(value))
    {
    }
    template <class T,
              std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    PropertyTreeScalar(T value) noexcept
        : m_kind(Kind::Int)
        , m_number(static_cast<std::int64_t>(value))
    {
    }
    PropertyTreeScalar(double value) noexcept
        : m_kind(Kind::Double)
        , m_number(value)
    {
    }

    PropertyTreeScalar(const PropertyTreeScalar& other);
    PropertyTreeScalar(PropertyTreeScalar&& other) noexcept
        : m_kind(other.m_kind)
    {
        if (m_kind == Kind::String)
            new (&m_text) std::string(std::move(other.m_text));
        else
            new (&m_number) Number(std::move(other.m_number));
    }
    PropertyTreeScalar& operator=(const PropertyTreeScalar& other);
    PropertyTreeScalar& operator=(PropertyTreeScalar&& other) noexcept;
    ~PropertyTreeScalar()
    {
        if (m_kind == Kind::String)
            m_text.~basic_string();
        else
            m_number.~Number();
    }

    Kind kind() const { return m_kind; }

    // Double: truncated toward zero; NaN or out of the 64-bit range throws std::out_of_range.
    // String: the whole text as a decimal number, else std::invalid_argument.
    std::int64_t toInt() const;
    // String: the whole text as a number, else std::invalid_argument.
    double toDouble() const;
    // Numbers give their decimal text ("true"/"false" for bools, shortest round trip for doubles).
    const std::string& toString() const
    {
        if (m_kind == Kind::String)
            return m_text;
        if (const std::string* text = m_number.text.load(std::memory_order_acquire))
            return *text;
        return publishText();
    }
    const char* toCString() const { return toString().c_str(); }

    // String: "true"/"1" and "false"/"0"/"" convert; other texts throw std::invalid_argument.
    void convertTo(bool& out) const;
    void convertTo(std::string& out) const;

    bool operator==(const PropertyTreeScalar& other) const;
    bool operator!=(const PropertyTreeScalar& other) const { return !(*this == other); }

private:
    // A number and, once asked for, its text.
    struct Number
    {
        union Value {
            bool b;
            std::int64_t i;
            double d;
        };

        explicit Number(bool b) noexcept { value.b = b; }
        explicit Number(std::int64_t i) noexcept { value.i = i; }
        explicit Number(double d) noexcept { value.d = d; }
        Number(const Number& other) noexcept : value(other.value) {}
        // Moving writes to other, so no reader may share it: plain loads and stores will do.
        Number(Number&& other) noexcept
            : value(other.value)
            , text(other.text.load(std::memory_order_relaxed))
        {
            other.text.store(nullptr, std::memory_order_relaxed);
        }
        Number& operator=(const Number&) = delete;
        ~Number() { delete text.load(std::memory_order_relaxed); }

        Value value;
        mutable std::atomic<const std::string*> text{nullptr};
    };

    const std::string& publishText() const;

    Kind m_kind;
    union {
        std::string m_text;
        Number m_number;
    };
};

TARSEL_FOUNDATION_EXPORT std::ostream& operator<<(std::ostream& os, const PropertyTreeScalar& scalar);
