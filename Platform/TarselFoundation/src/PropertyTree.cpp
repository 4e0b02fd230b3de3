#include "PropertyTree.h"

#include <ostream>
#include <stdexcept>

namespace {

[[noreturn]] void ThrowMissingKey()
{
    throw std::out_of_range("invalid map<K, T> key");
}

} // namespace

PropertyTree& PropertyTree::Map::at(std::string_view key)
{
    const auto it = find(key);
    if (it == end())
        ThrowMissingKey();
    return it->second;
}

const PropertyTree& PropertyTree::Map::at(std::string_view key) const
{
    const auto it = find(key);
    if (it == end())
        ThrowMissingKey();
    return it->second;
}

PropertyTree::PropertyTree(PropertyTreeScalar scalar)
    : m_value(std::move(scalar))
{
}

PropertyTree::PropertyTree(const PropertyTree&) = default;
PropertyTree::PropertyTree(PropertyTree&&) noexcept = default;
PropertyTree& PropertyTree::operator=(const PropertyTree&) = default;
PropertyTree& PropertyTree::operator=(PropertyTree&&) noexcept = default;
PropertyTree::~PropertyTree() = default;

PropertyTree::Map& PropertyTree::convertToMap()
{
    if (!isMap())
        m_value.emplace<Map>();
    return std::get<Map>(m_value);
}

PropertyTree::List& PropertyTree::convertToList()
{
    if (!isList())
        m_value.emplace<List>();
    return std::get<List>(m_value);
}

PropertyTree::Map& PropertyTree::getMap()
{
    if (!isMap())
        throw std::runtime_error("PropertyTree: not a map");
    return std::get<Map>(m_value);
}

const PropertyTree::Map& PropertyTree::getMap() const
{
    if (!isMap())
        throw std::runtime_error("PropertyTree: not a map");
    return std::get<Map>(m_value);
}

PropertyTree::List& PropertyTree::getList()
{
    if (!isList())
        throw std::runtime_error("PropertyTree: not a list");
    return std::get<List>(m_value);
}

const PropertyTree::List& PropertyTree::getList() const
{
    if (!isList())
        throw std::runtime_error("PropertyTree: not a list");
    return std::get<List>(m_value);
}

const PropertyTreeScalar& PropertyTree::getScalar() const
{
    if (!isScalar())
        throw std::runtime_error("PropertyTree: not a scalar");
    return std::get<PropertyTreeScalar>(m_value);
}

bool PropertyTree::contains(std::string_view key) const
{
    if (!isMap())
        return false;
    const Map& map = std::get<Map>(m_value);
    return map.find(key) != map.end();
}

PropertyTree& PropertyTree::operator[](std::string_view key)
{
    Map& map = convertToMap();
    auto it = map.lower_bound(key);
    if (it == map.end() || it->first != key)
        it = map.emplace_hint(it, std::string(key), PropertyTree());
    return it->second;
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
    return m_value == other.m_value;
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
