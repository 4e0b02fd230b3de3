/*
 * A named string value with an ordered list of children, found by a linear search on name. The
 * non-const operator[] adds a missing child at the end, while the const one throws
 * std::out_of_range instead.
 */
#include "Core/Property.h"

#include <algorithm>
#include <stdexcept>

namespace Core {

Property::Property(std::string name, std::string value)
    : m_name(std::move(name))
    , m_value(std::move(value))
{
}

Property::const_iterator Property::Find(std::string_view name) const
{
    return std::find_if(m_children.begin(), m_children.end(),
                        [name](const Property& child) { return child.m_name == name; });
}

bool Property::ChildExists(std::string_view name) const
{
    return Find(name) != m_children.end();
}

Property& Property::operator[](std::string_view name)
{
    const auto found = Find(name);
    if (found != m_children.end())
        return m_children[static_cast<std::size_t>(found - m_children.begin())];
    return m_children.emplace_back(std::string(name));
}

const Property& Property::operator[](std::string_view name) const
{
    const auto found = Find(name);
    if (found == m_children.end())
        throw std::out_of_range("Property: no child " + std::string(name));
    return *found;
}

Property& Property::AppendChild(std::string name)
{
    // No check for an existing name: a duplicate is appended, and lookups by name then reach only
    // the first.
    return m_children.emplace_back(std::move(name));
}

bool Property::RemoveChild(std::string_view name)
{
    const auto found = Find(name);
    if (found == m_children.end())
        return false;
    m_children.erase(found);
    return true;
}

bool Property::operator==(const Property& other) const
{
    return m_name == other.m_name && m_value == other.m_value && m_children == other.m_children;
}

} // namespace Core
