#pragma once

#include "PropertyTreeScalar.h"
#include "TarselFoundationExport.h"

#include <cstddef>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <variant>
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
class TARSEL_FOUNDATION_EXPORT PropertyTree
{
public:
    // Byte-wise (unsigned) order, as std::string compares. Keys are short and mostly differ
    // early, so comparing inline beats a call to memcmp per tree level.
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

    class Map : public std::map<std::string, PropertyTree, KeyLess>
    {
    public:
        using std::map<std::string, PropertyTree, KeyLess>::map;

        PropertyTree& at(std::string_view key);
        const PropertyTree& at(std::string_view key) const;
    };
    using List = std::vector<PropertyTree>;

    PropertyTree() = default;
    PropertyTree(PropertyTreeScalar scalar);
    PropertyTree(const PropertyTree&);
    PropertyTree(PropertyTree&&) noexcept;
    PropertyTree& operator=(const PropertyTree&);
    PropertyTree& operator=(PropertyTree&&) noexcept;
    ~PropertyTree();

    bool isNull() const { return m_value.index() == 0; }
    bool isScalar() const { return m_value.index() == 1; }
    bool isList() const { return m_value.index() == 2; }
    bool isMap() const { return m_value.index() == 3; }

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
    std::variant<std::monostate, PropertyTreeScalar, List, Map> m_value;
};

// A JSON-like text, for diagnostics and test failures.
TARSEL_FOUNDATION_EXPORT std::ostream& operator<<(std::ostream& os, const PropertyTree& tree);
