#pragma once

#include "FieldTable.h"
#include "PropertyTree.h"

#include <string>
#include <string_view>

namespace PhotoCore {

// A field-table entry for a member that serialises itself under a required key: writing
// hands it the sub-tree (created when absent; the member decides whether to empty it),
// reading hands it the sub-tree and throws std::out_of_range("invalid map<K, T> key") when
// the key is absent.
//
//   MakeSerializableMember<R, &R::m_member>("key")
template <class R, auto Member>
struct SerializableMember
{
    static void Read(R& record, const PropertyTree::Map& map, std::string_view key, const ReadOptions&)
    {
        (record.*Member).Deserialize(map.at(key));
    }
    static void Write(const R& record, PropertyTree::Map& map, std::string_view key, const WriteOptions&)
    {
        (record.*Member).Serialize(map[key]);
    }
};

template <class R, auto Member>
constexpr CustomEntry<R> MakeSerializableMember(std::string_view key)
{
    return MakeCustomOf<R, SerializableMember<R, Member>>(key);
}

} // namespace PhotoCore
