#pragma once

#include "Core/TarselCoreExport.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Core {

// A named text value with named children, kept in the order they were added. Child names
// are unique: the non-const operator[] finds or appends.
class TARSEL_CORE_EXPORT Property
{
public:
    using Children = std::vector<Property>;
    using iterator = Children::iterator;
    using const_iterator = Children::const_iterator;

    explicit Property(std::string name = {}, std::string value = {});

    const std::string& Name() const { return m_name; }
    // The value's bytes, NUL bytes included.
    const std::string& GetString() const { return m_value; }
    void SetString(std::string value) { m_value = std::move(value); }

    bool ChildExists(std::string_view name) const;
    std::size_t ChildCount() const { return m_children.size(); }

    // The child of that name; an absent one is appended, empty.
    Property& operator[](std::string_view name);
    // Throws std::out_of_range("Property: no child <name>") for an absent child.
    const Property& operator[](std::string_view name) const;

    // Appends a child without looking for a namesake (list elements).
    Property& AppendChild(std::string name);

    // False when there is no child of that name.
    bool RemoveChild(std::string_view name);

    iterator begin() { return m_children.begin(); }
    iterator end() { return m_children.end(); }
    const_iterator begin() const { return m_children.begin(); }
    const_iterator end() const { return m_children.end(); }

    // Names, values and children, in order.
    bool operator==(const Property& other) const;
    bool operator!=(const Property& other) const { return !(*this == other); }

private:
    const_iterator Find(std::string_view name) const;

    std::string m_name;
    std::string m_value;
    Children m_children;
};

} // namespace Core
