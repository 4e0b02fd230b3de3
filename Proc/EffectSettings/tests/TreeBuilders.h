#pragma once

#include "PropertyTree.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

// Small builders that keep expected trees readable in tests.
namespace TestTrees {

inline PropertyTree Map(std::initializer_list<std::pair<std::string, PropertyTree>> entries)
{
    PropertyTree tree;
    tree.convertToMap();
    for (const auto& [key, value] : entries)
        tree[key] = value;
    return tree;
}

inline PropertyTree List(std::initializer_list<PropertyTree> elements)
{
    PropertyTree tree;
    tree.convertToList();
    for (const PropertyTree& element : elements)
        tree.append(element);
    return tree;
}

template <class T>
PropertyTree Value(T value)
{
    return PropertyTree(PropertyTreeScalar(value));
}

inline PropertyTree Point(std::int64_t x, std::int64_t y)
{
    return Map({{"x", Value(x)}, {"y", Value(y)}});
}

// Where a record expects a number: a map, which no scalar field accepts.
inline const PropertyTree kNotAScalar = Map({{"x", Value(1)}});

} // namespace TestTrees
