/*
 * Keeps the entries in an unordered map behind a unique pointer, so copy assignment and
 * Deserialize build a whole new store and then swap it in; when building throws, the old content
 * stays. Set, Get and Exists make a std::string from the key view for each lookup. operator<<
 * prints the entries in the map's own order.
 */
#include "MementoSettings.h"

#include <ostream>
#include <stdexcept>

namespace PhotoCore {

// The store is never null: each constructor allocates one, and the only other writers swap in a
// new one, so no method checks m_store.
MementoSettings::MementoSettings()
    : m_store(std::make_unique<Store>())
{
}

MementoSettings::MementoSettings(const MementoSettings& other)
    : ISerializable(other)
    , m_store(std::make_unique<Store>(*other.m_store))
{
}

MementoSettings& MementoSettings::operator=(const MementoSettings& other)
{
    if (this != &other) {
        auto copy = std::make_unique<Store>(*other.m_store);
        m_store.swap(copy);
    }
    return *this;
}

MementoSettings::~MementoSettings() = default;

void MementoSettings::Set(std::string_view key, PropertyTree value)
{
    (*m_store)[std::string(key)] = std::move(value);
}

PropertyTree MementoSettings::Get(std::string_view key) const
{
    const auto it = m_store->find(std::string(key));
    if (it == m_store->end())
        throw std::out_of_range("invalid unordered_map<K, T> key");
    return it->second;
}

bool MementoSettings::Exists(std::string_view key) const
{
    return m_store->count(std::string(key)) != 0;
}

std::shared_ptr<MementoSettings> MementoSettings::Clone() const
{
    return std::make_shared<MementoSettings>(*this);
}

void MementoSettings::Serialize(PropertyTree& tree) const
{
    PropertyTree::Map& map = tree.convertToMap();
    // Keys that the tree already has under the same name are overwritten by the store's values;
    // the tree's other keys stay.
    map.reserve(map.size() + m_store->size());
    for (const auto& [key, value] : *m_store)
        map[key] = value;
}

void MementoSettings::Deserialize(const PropertyTree& tree)
{
    auto store = std::make_unique<Store>();
    for (const auto& [key, value] : tree.getMap())
        (*store)[key] = value;
    m_store.swap(store);
}

std::ostream& operator<<(std::ostream& os, const MementoSettings& memento)
{
    os << '[' << memento.m_store->size() << "]\n";
    for (const auto& [key, value] : *memento.m_store)
        os << key << ":\n" << value;
    return os;
}

} // namespace PhotoCore
