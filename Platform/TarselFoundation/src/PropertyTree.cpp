#include "PropertyTree.h"

#include <limits>
#include <ostream>
#include <stdexcept>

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
    if (text.size() < kTag) {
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

PropertyTree& PropertyTree::Map::at(std::string_view key)
{
    const size_type index = findIndex(key);
    if (index == m_entries.size())
        ThrowMissingKey();
    return m_entries[index].second;
}

const PropertyTree& PropertyTree::Map::at(std::string_view key) const
{
    const size_type index = findIndex(key);
    if (index == m_entries.size())
        ThrowMissingKey();
    return m_entries[index].second;
}

PropertyTree::Map::iterator PropertyTree::Map::insertAt(size_type index, std::string_view key, PropertyTree value)
{
    // Most maps written are small records; growing 2, 4, 8, 16 skips the step through 1.
    if (m_entries.size() == m_entries.capacity())
        m_entries.reserve(m_entries.empty() ? 2 : 2 * m_entries.capacity());
    if (index == m_entries.size()) {
        m_entries.push_back(Entry{Key(key), std::move(value)});
        return end() - 1;
    }
    return m_entries.insert(begin() + static_cast<std::ptrdiff_t>(index), Entry{Key(key), std::move(value)});
}

std::pair<PropertyTree::Map::iterator, bool> PropertyTree::Map::emplace(std::string_view key, PropertyTree value)
{
    const size_type index = lowerIndex(key);
    if (index < m_entries.size() && m_entries[index].first.view() == key)
        return {begin() + static_cast<std::ptrdiff_t>(index), false};
    return {insertAt(index, key, std::move(value)), true};
}

PropertyTree::Map::iterator PropertyTree::Map::emplace_hint(const_iterator hint, std::string_view key,
                                                            PropertyTree value)
{
    const auto at = static_cast<size_type>(hint - cbegin());
    const bool afterPrevious = at == 0 || KeyLess()(m_entries[at - 1].first.view(), key);
    const bool notAfterHint = at == m_entries.size() || !KeyLess()(m_entries[at].first.view(), key);
    const size_type index = afterPrevious && notAfterHint ? at : lowerIndex(key);
    if (index < m_entries.size() && m_entries[index].first.view() == key)
        return begin() + static_cast<std::ptrdiff_t>(index);
    return insertAt(index, key, std::move(value));
}

PropertyTree::Map::size_type PropertyTree::Map::erase(std::string_view key)
{
    const size_type index = findIndex(key);
    if (index == m_entries.size())
        return 0;
    m_entries.erase(begin() + static_cast<std::ptrdiff_t>(index));
    return 1;
}

bool PropertyTree::Map::operator==(const Map& other) const
{
    if (m_entries.size() != other.m_entries.size())
        return false;
    for (size_type i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].first.view() != other.m_entries[i].first.view()
            || m_entries[i].second != other.m_entries[i].second)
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
