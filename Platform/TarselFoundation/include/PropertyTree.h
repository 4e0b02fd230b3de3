#pragma once

#include "PropertyTreeScalar.h"
#include "TarselFoundationExport.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <iterator>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// A tree of settings values: null, a scalar, a list or a map ordered byte-wise by key.
//
// Shape errors are reported as follows:
// - getMap()/getList()/getScalar() on a tree of another kind throw std::runtime_error
//   ("PropertyTree: not a map", "... not a list", "... not a scalar");
// - Map::at() and the const operator[] throw std::out_of_range("invalid map<K, T> key")
//   for a missing key;
// - writers never fail: the non-const operator[] and append() turn a tree of another
//   kind into a map or list first.
//
// A map is a std::map from std::string keys to trees in what it promises: its entries keep
// their address for their lifetime, so references and iterators to an entry stay valid while
// other keys are inserted or erased, and when the map moves (itself, the tree that holds it or
// the list that holds that tree) they refer to the same entries in the moved-to map. A
// moved-from tree is null.
class TARSEL_FOUNDATION_EXPORT PropertyTree
{
public:
    // Byte-wise (unsigned) order, as std::string compares. Keys are short and mostly differ
    // early, so comparing inline beats a call to memcmp per step.
    struct KeyLess
    {
        using is_transparent = void;

        bool operator()(std::string_view a, std::string_view b) const noexcept
        {
            const std::size_t common = a.size() < b.size() ? a.size() : b.size();
            for (std::size_t i = 0; i < common; ++i) {
                const auto x = static_cast<unsigned char>(a[i]);
                const auto y = static_cast<unsigned char>(b[i]);
                if (x != y)
                    return x < y;
            }
            return a.size() < b.size();
        }
    };

    // An entry of a map, as std::map<std::string, PropertyTree> holds it.
    using Entry = std::pair<const std::string, PropertyTree>;

    // The entries of a map tree with the lookups and writers of a std::map that the settings
    // code uses. Entries live in blocks that never move and are reached through a sorted array
    // of small slots, so adding a key moves only the slots after it and allocates no node of
    // its own; an erased entry's place is used again. Iteration runs in key order (KeyLess).
    // A thread keeps the highest-addressed block its freed maps held, so that the allocator
    // keeps the memory below it for the next trees (PropertyTreeBlocks_p.h); it is freed when a
    // higher one comes or the thread ends.
    class TARSEL_FOUNDATION_EXPORT Map
    {
        template <bool Const>
        class Iterator;

    public:
        using key_type = std::string;
        using mapped_type = PropertyTree;
        using value_type = Entry;
        using key_compare = KeyLess;
        using size_type = std::size_t;
        using iterator = Iterator<false>;
        using const_iterator = Iterator<true>;

        Map() noexcept = default;
        Map(const Map& other);
        Map(Map&& other) noexcept;
        Map& operator=(const Map& other);
        Map& operator=(Map&& other) noexcept;
        ~Map();

        iterator begin() noexcept;
        iterator end() noexcept;
        const_iterator begin() const noexcept;
        const_iterator end() const noexcept;
        const_iterator cbegin() const noexcept;
        const_iterator cend() const noexcept;
        size_type size() const noexcept { return m_size; }
        bool empty() const noexcept { return m_size == 0; }
        void clear() noexcept;
        // Room for count entries without another allocation.
        void reserve(size_type count);

        iterator lower_bound(std::string_view key);
        const_iterator lower_bound(std::string_view key) const;
        iterator find(std::string_view key);
        const_iterator find(std::string_view key) const;
        // The value of key, or null when the map has none.
        PropertyTree* lookup(std::string_view key) noexcept;
        const PropertyTree* lookup(std::string_view key) const noexcept;
        size_type count(std::string_view key) const { return findRank(key) == m_size ? 0 : 1; }
        bool contains(std::string_view key) const { return count(key) != 0; }

        // Throw std::out_of_range("invalid map<K, T> key") for a missing key.
        PropertyTree& at(std::string_view key);
        const PropertyTree& at(std::string_view key) const;

        // The value of key, inserted as null when missing.
        PropertyTree& operator[](std::string_view key);

        // As std::map: inserts when key is missing and leaves an existing value alone.
        std::pair<iterator, bool> emplace(std::string_view key, PropertyTree value);
        // hint is where key would go (lower_bound); a wrong hint costs only a search.
        iterator emplace_hint(const_iterator hint, std::string_view key, PropertyTree value);

        // Returns the entry after the erased one.
        iterator erase(const_iterator position);
        size_type erase(std::string_view key);

        bool operator==(const Map& other) const;
        bool operator!=(const Map& other) const { return !(*this == other); }

        // Asks the processor for all of the map's memory ahead of reading it (see PrefetchAhead).
        void prefetch() const noexcept;

    private:
        // Where an entry is, with its key's first four bytes as a number (zeros past the end):
        // numbers that differ order their keys, so most steps of a search read no key.
        struct Slot
        {
            std::uint32_t prefix;
            Entry* entry;
        };
        // A block's header, then its entries, then (in the newest block) the slots of all blocks.
        // Blocks outlive moves of their map, so iterators reach the map through the block that
        // was newest when they were made: it leads to the newest, and the newest to the map.
        struct Block
        {
            Block* older;
            Block* newer;
            const Map* owner; // set in the newest block only
            std::uint32_t capacity;
            std::uint32_t used;

            Entry* entries() noexcept { return reinterpret_cast<Entry*>(this + 1); }
            Slot* slotArray() noexcept { return reinterpret_cast<Slot*>(entries() + capacity); }
            static Block* Make(std::uint32_t capacity, std::uint32_t slots, Block* older);
            static std::size_t BytesOf(std::uint32_t capacity, std::uint32_t slots) noexcept
            {
                return sizeof(Block) + std::size_t{capacity} * sizeof(Entry) + std::size_t{slots} * sizeof(Slot);
            }
        };

        static std::uint32_t PrefixOf(std::string_view key) noexcept;
        // The rank of key's place in key order, and of key itself (m_size when absent).
        std::uint32_t lowerRank(std::string_view key, std::uint32_t prefix) const noexcept;
        std::uint32_t findRank(std::string_view key) const noexcept;
        // Whether the entry of that rank has key, whose prefix is given.
        bool holds(std::uint32_t rank, std::string_view key, std::uint32_t prefix) const noexcept;
        Entry* entryAt(std::uint32_t rank) const noexcept { return rank < m_size ? m_slots[rank].entry : nullptr; }
        // The rank of a live entry; hint is where it was last seen.
        std::uint32_t rankOf(const Entry* entry, std::uint32_t hint) const noexcept;
        iterator iteratorAt(std::uint32_t rank) const noexcept;
        Entry& insertAt(std::uint32_t rank, std::string_view key, std::uint32_t prefix, PropertyTree value);
        void grow(size_type added);
        void release() noexcept;

        // The newest block holds the slots; every block links to the one before it.
        Slot* m_slots = nullptr;
        Block* m_newest = nullptr;
        // Places of erased entries, and those an older block had left when a newer one came,
        // each holding the address of the next. Insertions take only these and the newest
        // block's, so m_capacity counts every place that is neither live nor one of them.
        void* m_free = nullptr;
        std::uint32_t m_size = 0;
        // Entries that all blocks hold, and slots the newest has.
        std::uint32_t m_capacity = 0;
    };

    using List = std::vector<PropertyTree>;

    PropertyTree() noexcept
        : m_type(Type::Null)
    {
    }
    PropertyTree(PropertyTreeScalar scalar) noexcept
        : m_type(Type::Scalar)
        , m_scalar(std::move(scalar))
    {
    }
    PropertyTree(const PropertyTree& other);
    PropertyTree(PropertyTree&& other) noexcept;
    PropertyTree& operator=(const PropertyTree& other);
    PropertyTree& operator=(PropertyTree&& other) noexcept;
    ~PropertyTree()
    {
        if (m_type != Type::Null)
            destroy();
    }

    bool isNull() const { return m_type == Type::Null; }
    bool isScalar() const { return m_type == Type::Scalar; }
    bool isList() const { return m_type == Type::List; }
    bool isMap() const { return m_type == Type::Map; }

    // A map or list keeps its entries; any other tree becomes an empty container.
    Map& convertToMap();
    List& convertToList();

    Map& getMap();
    const Map& getMap() const;
    List& getList();
    const List& getList() const;
    const PropertyTreeScalar& getScalar() const;

    // False for a tree that is not a map.
    bool contains(std::string_view key) const;

    PropertyTree& operator[](std::string_view key);
    const PropertyTree& operator[](std::string_view key) const;

    void append(PropertyTree tree);

    bool operator==(const PropertyTree& other) const;
    bool operator!=(const PropertyTree& other) const { return !(*this == other); }

private:
    enum class Type : std::uint8_t { Null, Scalar, List, Map };

    void destroy() noexcept;
    [[noreturn]] static void throwNotA(const char* what);

    Type m_type;
    union {
        PropertyTreeScalar m_scalar;
        List m_list;
        Map m_map;
    };
};

// Walks a map in key order. It holds its entry, which never moves, and the rank where it saw
// it: when other keys came or went since, a step finds the entry's rank again by its key. It
// reaches the map through the map's blocks, which stay with the entries when the map moves.
template <bool Const>
class PropertyTree::Map::Iterator
{
public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    using pointer = std::conditional_t<Const, const Entry*, Entry*>;
    using reference = std::conditional_t<Const, const Entry&, Entry&>;

    Iterator() noexcept = default;
    // An iterator converts to a const_iterator.
    template <bool OtherConst, std::enable_if_t<Const && !OtherConst, int> = 0>
    Iterator(const Iterator<OtherConst>& other) noexcept
        : m_block(other.m_block)
        , m_map(other.m_map)
        , m_entry(other.m_entry)
        , m_rank(other.m_rank)
    {
    }

    reference operator*() const noexcept { return *m_entry; }
    pointer operator->() const noexcept { return m_entry; }

    Iterator& operator++() noexcept
    {
        const Map* map = owner();
        m_rank = map->rankOf(m_entry, m_rank) + 1;
        m_entry = map->entryAt(m_rank);
        return *this;
    }
    Iterator operator++(int) noexcept
    {
        Iterator was = *this;
        ++*this;
        return was;
    }
    Iterator& operator--() noexcept
    {
        const Map* map = owner();
        m_rank = (m_entry == nullptr ? map->m_size : map->rankOf(m_entry, m_rank)) - 1;
        m_entry = map->entryAt(m_rank);
        return *this;
    }
    Iterator operator--(int) noexcept
    {
        Iterator was = *this;
        --*this;
        return was;
    }

    friend bool operator==(const Iterator& a, const Iterator& b) noexcept { return a.m_entry == b.m_entry; }
    friend bool operator!=(const Iterator& a, const Iterator& b) noexcept { return a.m_entry != b.m_entry; }

private:
    friend class Map;
    template <bool>
    friend class Iterator;

    Iterator(const Map* map, Entry* entry, std::uint32_t rank) noexcept
        : m_block(map->m_newest)
        , m_map(map)
        , m_entry(entry)
        , m_rank(rank)
    {
    }

    const Map* owner() const noexcept
    {
        if (m_block == nullptr)
            return m_map; // the map had no entries yet
        const Block* block = m_block;
        while (block->newer != nullptr)
            block = block->newer;
        return block->owner;
    }

    const Block* m_block = nullptr;
    const Map* m_map = nullptr;
    Entry* m_entry = nullptr; // null at the end
    std::uint32_t m_rank = 0;
};

inline PropertyTree::Map::iterator PropertyTree::Map::iteratorAt(std::uint32_t rank) const noexcept
{
    return {this, entryAt(rank), rank};
}

inline PropertyTree::Map::iterator PropertyTree::Map::begin() noexcept { return iteratorAt(0); }
inline PropertyTree::Map::iterator PropertyTree::Map::end() noexcept { return {this, nullptr, m_size}; }
inline PropertyTree::Map::const_iterator PropertyTree::Map::begin() const noexcept { return iteratorAt(0); }
inline PropertyTree::Map::const_iterator PropertyTree::Map::end() const noexcept { return {this, nullptr, m_size}; }
inline PropertyTree::Map::const_iterator PropertyTree::Map::cbegin() const noexcept { return begin(); }
inline PropertyTree::Map::const_iterator PropertyTree::Map::cend() const noexcept { return end(); }

inline std::uint32_t PropertyTree::Map::PrefixOf(std::string_view key) noexcept
{
    if (key.size() >= 4) {
        std::uint32_t bytes;
        std::memcpy(&bytes, key.data(), sizeof bytes);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        bytes = __builtin_bswap32(bytes);
#endif
        return bytes;
    }
    std::uint32_t prefix = 0;
    for (std::size_t i = 0; i < key.size(); ++i)
        prefix |= std::uint32_t{static_cast<unsigned char>(key[i])} << (24 - 8 * i);
    return prefix;
}

inline std::uint32_t PropertyTree::Map::lowerRank(std::string_view key, std::uint32_t prefix) const noexcept
{
    const Slot* ranked = m_slots;
    std::uint32_t low = 0;
    std::uint32_t high = m_size;
    while (low < high) {
        const std::uint32_t middle = low + (high - low) / 2;
        const Slot& slot = ranked[middle];
        const bool before = slot.prefix != prefix ? slot.prefix < prefix
                                                  : KeyLess()(slot.entry->first, key);
        if (before)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

inline bool PropertyTree::Map::holds(std::uint32_t rank, std::string_view key, std::uint32_t prefix) const noexcept
{
    // Called at the lower bound: the key is there unless it sorts before the entry's.
    return rank < m_size && m_slots[rank].prefix == prefix && !KeyLess()(key, m_slots[rank].entry->first);
}

inline std::uint32_t PropertyTree::Map::findRank(std::string_view key) const noexcept
{
    const std::uint32_t prefix = PrefixOf(key);
    const std::uint32_t rank = lowerRank(key, prefix);
    return holds(rank, key, prefix) ? rank : m_size;
}

inline std::uint32_t PropertyTree::Map::rankOf(const Entry* entry, std::uint32_t hint) const noexcept
{
    if (hint < m_size && m_slots[hint].entry == entry)
        return hint;
    return lowerRank(entry->first, PrefixOf(entry->first));
}

inline PropertyTree::Map::iterator PropertyTree::Map::lower_bound(std::string_view key)
{
    return iteratorAt(lowerRank(key, PrefixOf(key)));
}

inline PropertyTree::Map::const_iterator PropertyTree::Map::lower_bound(std::string_view key) const
{
    return iteratorAt(lowerRank(key, PrefixOf(key)));
}

inline PropertyTree::Map::iterator PropertyTree::Map::find(std::string_view key)
{
    return iteratorAt(findRank(key));
}

inline PropertyTree::Map::const_iterator PropertyTree::Map::find(std::string_view key) const
{
    return iteratorAt(findRank(key));
}

inline PropertyTree* PropertyTree::Map::lookup(std::string_view key) noexcept
{
    const std::uint32_t rank = findRank(key);
    return rank == m_size ? nullptr : &m_slots[rank].entry->second;
}

inline const PropertyTree* PropertyTree::Map::lookup(std::string_view key) const noexcept
{
    const std::uint32_t rank = findRank(key);
    return rank == m_size ? nullptr : &m_slots[rank].entry->second;
}

inline PropertyTree& PropertyTree::Map::operator[](std::string_view key)
{
    const std::uint32_t prefix = PrefixOf(key);
    const std::uint32_t rank = lowerRank(key, prefix);
    if (holds(rank, key, prefix))
        return m_slots[rank].entry->second;
    return insertAt(rank, key, prefix, PropertyTree()).second;
}

// What a moved-from tree held was moved out and owns nothing, so the tree turns null without
// running that destructor: a move stays a switch and a copy, which a growing list or map pays
// for every element it moves.
inline PropertyTree::PropertyTree(PropertyTree&& other) noexcept
    : m_type(other.m_type)
{
    switch (m_type) {
    case Type::Null:
        return;
    case Type::Scalar:
        new (&m_scalar) PropertyTreeScalar(std::move(other.m_scalar));
        break;
    case Type::List:
        new (&m_list) List(std::move(other.m_list));
        break;
    case Type::Map:
        new (&m_map) Map(std::move(other.m_map));
        break;
    }
    other.m_type = Type::Null;
}

inline PropertyTree& PropertyTree::operator=(PropertyTree&& other) noexcept
{
    if (this == &other)
        return *this;
    if (m_type == Type::Null) {
        new (this) PropertyTree(std::move(other));
    } else {
        // Taken out first: other may live inside this tree.
        PropertyTree taken(std::move(other));
        destroy();
        new (this) PropertyTree(std::move(taken));
    }
    return *this;
}

inline PropertyTree::Map& PropertyTree::getMap()
{
    if (m_type != Type::Map)
        throwNotA("map");
    return m_map;
}

inline const PropertyTree::Map& PropertyTree::getMap() const
{
    if (m_type != Type::Map)
        throwNotA("map");
    return m_map;
}

inline PropertyTree::List& PropertyTree::getList()
{
    if (m_type != Type::List)
        throwNotA("list");
    return m_list;
}

inline const PropertyTree::List& PropertyTree::getList() const
{
    if (m_type != Type::List)
        throwNotA("list");
    return m_list;
}

inline const PropertyTreeScalar& PropertyTree::getScalar() const
{
    if (m_type != Type::Scalar)
        throwNotA("scalar");
    return m_scalar;
}

// A long list of maps outgrows the caches, and each lookup in a map out of cache waits for
// memory on its own. Asking for element i + 1's map while element i is read lets its entries
// arrive together, before they are looked up.
inline void PrefetchAhead(const PropertyTree::List& list, std::size_t i) noexcept
{
    if (i + 1 < list.size() && list[i + 1].isMap())
        list[i + 1].getMap().prefetch();
}

// A JSON-like text, for diagnostics and test failures.
TARSEL_FOUNDATION_EXPORT std::ostream& operator<<(std::ostream& os, const PropertyTree& tree);
