#pragma once

#include "FieldTable.h"
#include "PropertyTree.h"

#include <string>
#include <string_view>

namespace PhotoCore {

// A field-table entry for a member whose key is required on reading
// (std::out_of_range "invalid map<K, T> key" when absent) and always written, whatever the
// options say:
//
//   MakeRequiredField<R, &R::m_member>("key")
template <class R, auto Member>
struct RequiredField
{
    using Value = typename detail::MemberPointer<decltype(Member)>::Value;

    static void Read(R& record, const PropertyTree::Map& map, std::string_view key, const ReadOptions& options)
    {
        Codec<Value>::Read(map.at(key), record.*Member, options);
    }
    static void Write(const R& record, PropertyTree::Map& map, std::string_view key, const WriteOptions& options)
    {
        Codec<Value>::Write(map[std::string(key)], record.*Member, options);
    }
};

template <class R, auto Member>
constexpr CustomEntry<R> MakeRequiredField(std::string_view key)
{
    return MakeCustom<R>(key, &RequiredField<R, Member>::Read, &RequiredField<R, Member>::Write);
}

// The options with which every painter writes its own keys: the tree keeps what it holds
// (the keys of the painter's bases and of painters it embeds), defaults are left out.
inline constexpr WriteOptions kPainterWrite{false, true};
// ...and reads them: an absent key restores the default.
inline constexpr ReadOptions kPainterRead{true};

} // namespace PhotoCore
