#include "PropertyTree.h"

#include <algorithm>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <utility>

namespace {

[[noreturn]] void ThrowMissingKey()
{
    throw std::out_of_range("invalid map<K, T> key");
}

} // namespace

// ---------------------------------------------------------------------------------------
// Key

PropertyTree::Key::Key(std::string_view text)
{
    if (text.size() <= kTag) {
        if (!text.empty())
            std::memcpy(m_raw, text.data(), text.size());
        m_raw[kTag] = static_cast<unsigned char>(text.size());
        return;
    }
    if (text.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("PropertyTree: key too long");
    char* data = new char[text.size()];
    std::memcpy(data, text.data(), text.size());
    const auto size = static_cast<std::uint32_t>(text.size());
    std::memcpy(m_raw, &data, sizeof data);
    std::memcpy(m_raw + sizeof data, &size, sizeof size);
    m_raw[kTag] = kHeap;
}

std::ostream& operator<<(std::ostream& os, const PropertyTree::Key& key)
{
    return os << key.view();
}

// ---------------------------------------------------------------------------------------
// Map

namespace {

// A block of capacity entries followed by as many slots of two 4-byte numbers.
PropertyTree::Entry* AllocateBlock(std::size_t capacity)
{
    constexpr std::size_t kSlot = 2 * sizeof(std::uint32_t);
    static_assert(alignof(PropertyTree::Entry) >= alignof(std::uint32_t));
    return static_cast<PropertyTree::Entry*>(::operator new(capacity * (sizeof(PropertyTree::Entry) + kSlot)));
}

} // namespace

PropertyTree::Map::Map(const Map& other)
{
    if (other.m_size == 0)
        return;
    Entry* entries = AllocateBlock(other.m_size);
    std::uint32_t made = 0;
    try {
        for (; made < other.m_size; ++made)
            new (&entries[made]) Entry(other.m_entries[made]);
    } catch (...) {
        while (made > 0)
            entries[--made].~Entry();
        ::operator delete(entries);
        throw;
    }
    m_entries = entries;
    m_size = other.m_size;
    m_capacity = other.m_size;
    std::memcpy(order(), other.order(), m_size * sizeof(Slot));
}

PropertyTree::Map::Map(Map&& other) noexcept
    : m_entries(std::exchange(other.m_entries, nullptr))
    , m_size(std::exchange(other.m_size, 0))
    , m_capacity(std::exchange(other.m_capacity, 0))
{
}

PropertyTree::Map& PropertyTree::Map::operator=(const Map& other)
{
    if (this != &other)
        *this = Map(other);
    return *this;
}

PropertyTree::Map& PropertyTree::Map::operator=(Map&& other) noexcept
{
    if (this != &other) {
        this->~Map();
        new (this) Map(std::move(other));
    }
    return *this;
}

PropertyTree::Map::~Map()
{
    clear();
    ::operator delete(m_entries);
}

void PropertyTree::Map::clear() noexcept
{
    for (std::uint32_t i = 0; i < m_size; ++i)
        m_entries[i].~Entry();
    m_size = 0;
}

void PropertyTree::Map::reserve(size_type count)
{
    if (count > m_capacity)
        grow(count);
}

void PropertyTree::Map::grow(size_type capacity)
{
    if (capacity > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("PropertyTree: map too large");
    Entry* entries = AllocateBlock(capacity);
    for (std::uint32_t i = 0; i < m_size; ++i) {
        new (&entries[i]) Entry(std::move(m_entries[i]));
        m_entries[i].~Entry();
    }
    if (m_size > 0)
        std::memcpy(reinterpret_cast<Slot*>(entries + capacity), order(), m_size * sizeof(Slot));
    ::operator delete(m_entries);
    m_entries = entries;
    m_capacity = static_cast<std::uint32_t>(capacity);
}

PropertyTree& PropertyTree::Map::at(std::string_view key)
{
    PropertyTree* value = lookup(key);
    if (value == nullptr)
        ThrowMissingKey();
    return *value;
}

const PropertyTree& PropertyTree::Map::at(std::string_view key) const
{
    const PropertyTree* value = lookup(key);
    if (value == nullptr)
        ThrowMissingKey();
    return *value;
}

PropertyTree::Entry& PropertyTree::Map::insertAt(std::uint32_t rank, std::string_view key, std::uint32_t prefix,
                                                 PropertyTree value)
{
    // Most maps are records of a few to a dozen keys: growing 2, 4, 8, 12, 18, ... skips the
    // step through 1 and leaves less unused room in a record map than doubling would.
    if (m_size == m_capacity)
        grow(m_capacity < 2 ? 2 : m_capacity < 8 ? 2 * size_type{m_capacity} : m_capacity + size_type{m_capacity} / 2);
    Entry* entry = new (&m_entries[m_size]) Entry{Key(key), std::move(value)};
    Slot* ranked = order();
    std::memmove(ranked + rank + 1, ranked + rank, (m_size - rank) * sizeof(Slot));
    ranked[rank] = Slot{prefix, m_size++};
    return *entry;
}

std::pair<PropertyTree::Map::iterator, bool> PropertyTree::Map::emplace(std::string_view key, PropertyTree value)
{
    const std::uint32_t prefix = PrefixOf(key);
    const std::uint32_t rank = lowerRank(key, prefix);
    if (holds(rank, key, prefix))
        return {begin() + rank, false};
    insertAt(rank, key, prefix, std::move(value));
    return {begin() + rank, true};
}

PropertyTree::Map::iterator PropertyTree::Map::emplace_hint(const_iterator hint, std::string_view key,
                                                            PropertyTree value)
{
    const auto at = static_cast<std::uint32_t>(hint - cbegin());
    const bool afterPrevious = at == 0 || KeyLess()(keyAt(at - 1).view(), key);
    const bool notAfterHint = at == m_size || !KeyLess()(keyAt(at).view(), key);
    const std::uint32_t prefix = PrefixOf(key);
    const std::uint32_t rank = afterPrevious && notAfterHint ? at : lowerRank(key, prefix);
    if (holds(rank, key, prefix))
        return begin() + rank;
    insertAt(rank, key, prefix, std::move(value));
    return begin() + rank;
}

PropertyTree::Map::iterator PropertyTree::Map::erase(const_iterator position)
{
    Slot* ranked = order();
    const auto rank = static_cast<std::uint32_t>(position - cbegin());
    const std::uint32_t hole = ranked[rank].entry;
    const std::uint32_t last = m_size - 1;
    // The last entry added fills the hole, and its slot follows it.
    m_entries[hole].~Entry();
    if (hole != last) {
        new (&m_entries[hole]) Entry(std::move(m_entries[last]));
        m_entries[last].~Entry();
        std::find_if(ranked, ranked + m_size, [last](const Slot& slot) { return slot.entry == last; })->entry = hole;
    }
    std::memmove(ranked + rank, ranked + rank + 1, (m_size - rank - 1) * sizeof(Slot));
    --m_size;
    return begin() + rank;
}

PropertyTree::Map::size_type PropertyTree::Map::erase(std::string_view key)
{
    const std::uint32_t rank = findRank(key);
    if (rank == m_size)
        return 0;
    erase(cbegin() + rank);
    return 1;
}

bool PropertyTree::Map::operator==(const Map& other) const
{
    if (m_size != other.m_size)
        return false;
    for (auto a = begin(), b = other.begin(); a != end(); ++a, ++b) {
        if (a->first.view() != b->first.view() || a->second != b->second)
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// PropertyTree

PropertyTree::PropertyTree(const PropertyTree& other)
    : m_type(other.m_type)
{
    switch (m_type) {
    case Type::Null:
        break;
    case Type::Scalar:
        new (&m_scalar) PropertyTreeScalar(other.m_scalar);
        break;
    case Type::List:
        new (&m_list) List(other.m_list);
        break;
    case Type::Map:
        new (&m_map) Map(other.m_map);
        break;
    }
}

PropertyTree& PropertyTree::operator=(const PropertyTree& other)
{
    // Copied first, so that assigning a tree its own descendant works.
    if (this != &other)
        *this = PropertyTree(other);
    return *this;
}

void PropertyTree::destroy() noexcept
{
    switch (m_type) {
    case Type::Null:
        break;
    case Type::Scalar:
        m_scalar.~PropertyTreeScalar();
        break;
    case Type::List:
        m_list.~List();
        break;
    case Type::Map:
        m_map.~Map();
        break;
    }
    m_type = Type::Null;
}

void PropertyTree::throwNotA(const char* what)
{
    throw std::runtime_error(std::string("PropertyTree: not a ") + what);
}

PropertyTree::Map& PropertyTree::convertToMap()
{
    if (m_type != Type::Map) {
        destroy();
        new (&m_map) Map();
        m_type = Type::Map;
    }
    return m_map;
}

PropertyTree::List& PropertyTree::convertToList()
{
    if (m_type != Type::List) {
        destroy();
        new (&m_list) List();
        m_type = Type::List;
    }
    return m_list;
}

bool PropertyTree::contains(std::string_view key) const
{
    return m_type == Type::Map && m_map.contains(key);
}

PropertyTree& PropertyTree::operator[](std::string_view key)
{
    return convertToMap()[key];
}

const PropertyTree& PropertyTree::operator[](std::string_view key) const
{
    return getMap().at(key);
}

void PropertyTree::append(PropertyTree tree)
{
    convertToList().push_back(std::move(tree));
}

bool PropertyTree::operator==(const PropertyTree& other) const
{
    if (m_type != other.m_type)
        return false;
    switch (m_type) {
    case Type::Null:
        return true;
    case Type::Scalar:
        return m_scalar == other.m_scalar;
    case Type::List:
        return m_list == other.m_list;
    case Type::Map:
        return m_map == other.m_map;
    }
    return false;
}

std::ostream& operator<<(std::ostream& os, const PropertyTree& tree)
{
    if (tree.isNull())
        return os << "null";
    if (tree.isScalar())
        return os << tree.getScalar();
    if (tree.isList()) {
        os << '[';
        const char* separator = "";
        for (const PropertyTree& element : tree.getList()) {
            os << separator << element;
            separator = ", ";
        }
        return os << ']';
    }
    os << '{';
    const char* separator = "";
    for (const auto& [key, value] : tree.getMap()) {
        os << separator << '"' << key << "\": " << value;
        separator = ", ";
    }
    return os << '}';
}
