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
// A map keeps its entries in one block, so that writing a field does not allocate a node per
// key. Like a vector's, its entries move when the block grows or one is erased: a reference or
// iterator into a map is valid until the map's next insertion or erasure. A moved-from tree
// is null.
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

    class Key;
    struct Entry;
    // The entries of a map tree with the lookups and writers of a std::map that the settings
    // code uses. Entries stay where they were added, in one block with their order by key
    // (KeyLess): adding a key moves only the small slots after it. Iteration runs in key order.
    class TARSEL_FOUNDATION_EXPORT Map
    {
        template <bool Const>
        class Iterator;

    public:
        using key_type = Key;
        using mapped_type = PropertyTree;
        using value_type = Entry;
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

    private:
        // Where an entry is, with its key's first four bytes as a number (zeros past the end):
        // numbers that differ order their keys, so most steps of a search read no key.
        struct Slot
        {
            std::uint32_t prefix;
            std::uint32_t entry;
        };

        static std::uint32_t PrefixOf(std::string_view key) noexcept;
        // The rank of key's place in key order, and of key itself (m_size when absent).
        std::uint32_t lowerRank(std::string_view key, std::uint32_t prefix) const noexcept;
        std::uint32_t findRank(std::string_view key) const noexcept;
        const Key& keyAt(std::uint32_t rank) const noexcept;
        // Whether the entry of that rank has key, whose prefix is given.
        bool holds(std::uint32_t rank, std::string_view key, std::uint32_t prefix) const noexcept;
        Entry& insertAt(std::uint32_t rank, std::string_view key, std::uint32_t prefix, PropertyTree value);
        void grow(size_type capacity);
        Slot* order() const noexcept;

        // One block: m_capacity entries in the order they were added, then m_capacity
        // slots, the first m_size of them sorted by their entry's key.
        Entry* m_entries = nullptr;
        std::uint32_t m_size = 0;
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

// A map's key: up to 15 bytes in place, longer ones on the heap. Made only by a map.
class TARSEL_FOUNDATION_EXPORT PropertyTree::Key
{
public:
    Key(const Key& other)
        : Key(other.view())
    {
    }
    Key(Key&& other) noexcept
    {
        std::memcpy(m_raw, other.m_raw, sizeof m_raw);
        other.m_raw[kTag] = 0;
    }
    // A key in a map never changes.
    Key& operator=(const Key&) = delete;
    ~Key()
    {
        if (isHeap())
            delete[] heapData();
    }

    std::string_view view() const noexcept
    {
        if (isHeap())
            return {heapData(), heapSize()};
        return {reinterpret_cast<const char*>(m_raw), m_raw[kTag]};
    }
    operator std::string_view() const noexcept { return view(); }
    std::size_t size() const noexcept { return view().size(); }

    friend bool operator==(const Key& a, std::string_view b) noexcept { return a.view() == b; }
    friend bool operator==(std::string_view a, const Key& b) noexcept { return a == b.view(); }
    friend bool operator!=(const Key& a, std::string_view b) noexcept { return a.view() != b; }
    friend bool operator!=(std::string_view a, const Key& b) noexcept { return a != b.view(); }

private:
    friend class PropertyTree::Map;

    static constexpr std::size_t kTag = 15;
    static constexpr unsigned char kHeap = 0xFF;

    explicit Key(std::string_view text);

    bool isHeap() const noexcept { return m_raw[kTag] == kHeap; }
    char* heapData() const noexcept
    {
        char* data;
        std::memcpy(&data, m_raw, sizeof data);
        return data;
    }
    std::size_t heapSize() const noexcept
    {
        std::uint32_t size;
        std::memcpy(&size, m_raw + sizeof(char*), sizeof size);
        return size;
    }

    // In place: the bytes, then their count in the last byte. On the heap: the pointer, a
    // 32-bit size, and kHeap in the last byte.
    unsigned char m_raw[16];
};

TARSEL_FOUNDATION_EXPORT std::ostream& operator<<(std::ostream& os, const PropertyTree::Key& key);

struct PropertyTree::Entry
{
    Key first;
    PropertyTree second;
};

// Walks a map in key order.
template <bool Const>
class PropertyTree::Map::Iterator
{
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    using pointer = std::conditional_t<Const, const Entry*, Entry*>;
    using reference = std::conditional_t<Const, const Entry&, Entry&>;

    Iterator() noexcept = default;
    // An iterator converts to a const_iterator.
    template <bool OtherConst, std::enable_if_t<Const && !OtherConst, int> = 0>
    Iterator(const Iterator<OtherConst>& other) noexcept
        : m_entries(other.m_entries)
        , m_rank(other.m_rank)
    {
    }

    reference operator*() const noexcept { return m_entries[m_rank->entry]; }
    pointer operator->() const noexcept { return &m_entries[m_rank->entry]; }
    reference operator[](difference_type n) const noexcept { return m_entries[m_rank[n].entry]; }

    Iterator& operator++() noexcept { ++m_rank; return *this; }
    Iterator operator++(int) noexcept { Iterator was = *this; ++m_rank; return was; }
    Iterator& operator--() noexcept { --m_rank; return *this; }
    Iterator operator--(int) noexcept { Iterator was = *this; --m_rank; return was; }
    Iterator& operator+=(difference_type n) noexcept { m_rank += n; return *this; }
    Iterator& operator-=(difference_type n) noexcept { m_rank -= n; return *this; }
    friend Iterator operator+(Iterator it, difference_type n) noexcept { return it += n; }
    friend Iterator operator+(difference_type n, Iterator it) noexcept { return it += n; }
    friend Iterator operator-(Iterator it, difference_type n) noexcept { return it -= n; }
    friend difference_type operator-(const Iterator& a, const Iterator& b) noexcept { return a.m_rank - b.m_rank; }

    friend bool operator==(const Iterator& a, const Iterator& b) noexcept { return a.m_rank == b.m_rank; }
    friend bool operator!=(const Iterator& a, const Iterator& b) noexcept { return a.m_rank != b.m_rank; }
    friend bool operator<(const Iterator& a, const Iterator& b) noexcept { return a.m_rank < b.m_rank; }
    friend bool operator>(const Iterator& a, const Iterator& b) noexcept { return a.m_rank > b.m_rank; }
    friend bool operator<=(const Iterator& a, const Iterator& b) noexcept { return a.m_rank <= b.m_rank; }
    friend bool operator>=(const Iterator& a, const Iterator& b) noexcept { return a.m_rank >= b.m_rank; }

private:
    friend class Map;
    template <bool>
    friend class Iterator;

    Iterator(Entry* entries, const Slot* rank) noexcept
        : m_entries(entries)
        , m_rank(rank)
    {
    }

    Entry* m_entries = nullptr;
    const Slot* m_rank = nullptr;
};

inline PropertyTree::Map::Slot* PropertyTree::Map::order() const noexcept
{
    return reinterpret_cast<Slot*>(m_entries + m_capacity);
}

inline PropertyTree::Map::iterator PropertyTree::Map::begin() noexcept { return {m_entries, order()}; }
inline PropertyTree::Map::iterator PropertyTree::Map::end() noexcept { return {m_entries, order() + m_size}; }
inline PropertyTree::Map::const_iterator PropertyTree::Map::begin() const noexcept { return {m_entries, order()}; }
inline PropertyTree::Map::const_iterator PropertyTree::Map::end() const noexcept
{
    return {m_entries, order() + m_size};
}

inline PropertyTree::Map::const_iterator PropertyTree::Map::cbegin() const noexcept { return begin(); }
inline PropertyTree::Map::const_iterator PropertyTree::Map::cend() const noexcept { return end(); }

inline const PropertyTree::Key& PropertyTree::Map::keyAt(std::uint32_t rank) const noexcept
{
    return m_entries[order()[rank].entry].first;
}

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
    const Slot* ranked = order();
    std::uint32_t low = 0;
    std::uint32_t high = m_size;
    while (low < high) {
        const std::uint32_t middle = low + (high - low) / 2;
        const Slot& slot = ranked[middle];
        const bool before = slot.prefix != prefix ? slot.prefix < prefix
                                                  : KeyLess()(m_entries[slot.entry].first.view(), key);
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
    return rank < m_size && order()[rank].prefix == prefix && !KeyLess()(key, keyAt(rank).view());
}

inline std::uint32_t PropertyTree::Map::findRank(std::string_view key) const noexcept
{
    const std::uint32_t prefix = PrefixOf(key);
    const std::uint32_t rank = lowerRank(key, prefix);
    return holds(rank, key, prefix) ? rank : m_size;
}

inline PropertyTree::Map::iterator PropertyTree::Map::lower_bound(std::string_view key)
{
    return {m_entries, order() + lowerRank(key, PrefixOf(key))};
}

inline PropertyTree::Map::const_iterator PropertyTree::Map::lower_bound(std::string_view key) const
{
    return {m_entries, order() + lowerRank(key, PrefixOf(key))};
}

inline PropertyTree::Map::iterator PropertyTree::Map::find(std::string_view key)
{
    return {m_entries, order() + findRank(key)};
}

inline PropertyTree::Map::const_iterator PropertyTree::Map::find(std::string_view key) const
{
    return {m_entries, order() + findRank(key)};
}

inline PropertyTree* PropertyTree::Map::lookup(std::string_view key) noexcept
{
    const std::uint32_t rank = findRank(key);
    return rank == m_size ? nullptr : &m_entries[order()[rank].entry].second;
}

inline const PropertyTree* PropertyTree::Map::lookup(std::string_view key) const noexcept
{
    const std::uint32_t rank = findRank(key);
    return rank == m_size ? nullptr : &m_entries[order()[rank].entry].second;
}

inline PropertyTree& PropertyTree::Map::operator[](std::string_view key)
{
    const std::uint32_t prefix = PrefixOf(key);
    const std::uint32_t rank = lowerRank(key, prefix);
    if (holds(rank, key, prefix))
        return m_entries[order()[rank].entry].second;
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

// A JSON-like text, for diagnostics and test failures.
TARSEL_FOUNDATION_EXPORT std::ostream& operator<<(std::ostream& os, const PropertyTree& tree);
