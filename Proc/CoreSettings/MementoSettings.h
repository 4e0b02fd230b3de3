#pragma once

#include "CoreSettingsGlobal.h"
#include "PhotoUtil/ISerializable.h"
#include "PropertyTree.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace PhotoCore {

// A keyed store of whole property trees that travels with the core settings. Keys are
// compared byte for byte; the order of entries means nothing.
class CORE_SETTINGS_EXPORT MementoSettings : public PhotoUtil::ISerializable
{
public:
    MementoSettings();
    MementoSettings(const MementoSettings& other);
    // Strong guarantee: the copy is built before it replaces the content.
    MementoSettings& operator=(const MementoSettings& other);
    ~MementoSettings() override;

    // Stores value under key, replacing an earlier one.
    void Set(std::string_view key, PropertyTree value);
    // A copy of the value; std::out_of_range("invalid unordered_map<K, T> key") when absent.
    PropertyTree Get(std::string_view key) const;
    bool Exists(std::string_view key) const;
    std::shared_ptr<MementoSettings> Clone() const;

    // Makes the tree a map (keeping its keys) and writes one key per entry.
    void Serialize(PropertyTree& tree) const override;
    // Replaces the content by every key of the map. A tree that is no map throws as the
    // tree does, and the store keeps its content.
    void Deserialize(const PropertyTree& tree) override;

private:
    using Store = std::unordered_map<std::string, PropertyTree>;

    friend CORE_SETTINGS_EXPORT std::ostream& operator<<(std::ostream& os, const MementoSettings& memento);

    std::unique_ptr<Store> m_store;
};

// "[N]\n", then "key:\n" and the value's own text for each entry, for diagnostics.
CORE_SETTINGS_EXPORT std::ostream& operator<<(std::ostream& os, const MementoSettings& memento);

} // namespace PhotoCore
