#pragma once

#include "PropertyTree.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace PhotoCore {

template <class E>
struct EnumName
{
    E value;
    std::string_view name;
};

// The name table of an enumeration written by name. Specialise it with
//   static constexpr std::array<EnumName<E>, N> kTable{...};
//   static constexpr E kFallback = ...;   // the value of a name not in the table
template <class E>
struct EnumNames;

namespace detail {

template <class E, std::size_t N, class Less>
constexpr std::array<EnumName<E>, N> SortedBy(std::array<EnumName<E>, N> table, Less less)
{
    for (std::size_t i = 1; i < N; ++i) {
        for (std::size_t j = i; j > 0 && less(table[j], table[j - 1]); --j) {
            const EnumName<E> moved = table[j];
            table[j] = table[j - 1];
            table[j - 1] = moved;
        }
    }
    return table;
}

template <class E>
constexpr auto Underlying(E value)
{
    return static_cast<std::underlying_type_t<E>>(value);
}

template <class E>
struct EnumLookup
{
    static constexpr auto kByName = SortedBy(EnumNames<E>::kTable, [](const EnumName<E>& a, const EnumName<E>& b) {
        return a.name < b.name;
    });
    static constexpr auto kByValue = SortedBy(EnumNames<E>::kTable, [](const EnumName<E>& a, const EnumName<E>& b) {
        return Underlying(a.value) < Underlying(b.value);
    });

    static constexpr bool Unique()
    {
        for (std::size_t i = 1; i < kByName.size(); ++i) {
            if (kByName[i].name == kByName[i - 1].name)
                return false;
            if (Underlying(kByValue[i].value) == Underlying(kByValue[i - 1].value))
                return false;
        }
        return true;
    }
    static_assert(Unique(), "an enumeration's name table must map one name to one value");
};

} // namespace detail

// The value named exactly (case-sensitive) by name, else the enumeration's fallback.
template <class E>
constexpr E EnumFromName(std::string_view name)
{
    const auto& table = detail::EnumLookup<E>::kByName;
    std::size_t low = 0;
    std::size_t high = table.size();
    while (low < high) {
        const std::size_t mid = (low + high) / 2;
        if (table[mid].name < name)
            low = mid + 1;
        else
            high = mid;
    }
    if (low < table.size() && table[low].name == name)
        return table[low].value;
    return EnumNames<E>::kFallback;
}

// The name of value, or the empty name for a value outside the table.
template <class E>
constexpr std::string_view EnumToName(E value)
{
    const auto& table = detail::EnumLookup<E>::kByValue;
    std::size_t low = 0;
    std::size_t high = table.size();
    while (low < high) {
        const std::size_t mid = (low + high) / 2;
        if (detail::Underlying(table[mid].value) < detail::Underlying(value))
            low = mid + 1;
        else
            high = mid;
    }
    if (low < table.size() && detail::Underlying(table[low].value) == detail::Underlying(value))
        return table[low].name;
    return {};
}

// A scalar's text looked up by name; any other tree counts as the empty text.
template <class E>
E ReadEnumByName(const PropertyTree& element)
{
    if (!element.isScalar())
        return EnumFromName<E>({});
    return EnumFromName<E>(element.getScalar().toString());
}

template <class E>
PropertyTree WriteEnumByName(E value)
{
    return PropertyTree(PropertyTreeScalar(std::string(EnumToName(value))));
}

} // namespace PhotoCore
