#pragma once

#include "PhotoUtil/ISerializable.h"
#include "PropertyTree.h"
#include "TreeBuilders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

// Literal default trees of the core model's records, painters and shapes. A default is never
// written, so a changed default would change unnoticed how every stored document loads: each
// row lists every key at its documented default, and a default object loaded from those keys
// must still save as the bare default tree.
namespace RecordDefaults {

using Entries = std::initializer_list<std::pair<std::string, PropertyTree>>;

inline PropertyTree S(PropertyTreeScalar scalar)
{
    return PropertyTree(std::move(scalar));
}

using TestTrees::Map;

// The base's entries, then the given ones over them.
inline PropertyTree With(PropertyTree base, Entries entries)
{
    for (const auto& [key, value] : entries)
        base[key] = value;
    return base;
}

inline PropertyTree EmptyMap()
{
    return Map({});
}

inline PropertyTree EmptyList()
{
    PropertyTree tree;
    tree.convertToList();
    return tree;
}

inline const double kNaN = std::nan("");

// Every key of a default effects list (the core settings' and the blender painters').
inline PropertyTree EffectsSettingsKeys()
{
    const PropertyTree none = S(std::int64_t{4294967295});
    return Map({{"effects", EmptyList()},
                {"packageSettings", Map({{"blendSource", S(0)},
                                         {"drawingTool", S("")},
                                         {"effectIndex", none},
                                         {"packageIndex", none},
                                         {"packageName", S("")},
                                         {"presetGroupIndex", none},
                                         {"presetName", S("")}})}});
}

struct Case
{
    std::string name;
    std::function<std::shared_ptr<PhotoUtil::ISerializableBase>()> make;
    PropertyTree everyKey; // every key the object reads, at its documented default
    PropertyTree saved;    // what a default object saves
};

inline PropertyTree SavedBy(const PhotoUtil::ISerializableBase& object)
{
    PropertyTree tree;
    object.Serialize(tree);
    return tree;
}

inline void ExpectDefaults(const Case& c)
{
    EXPECT_EQ(SavedBy(*c.make()), c.saved);
    const auto loaded = c.make();
    loaded->Deserialize(c.everyKey);
    EXPECT_EQ(SavedBy(*loaded), c.saved) << "the keys written differ from their documented defaults";
}

// A failing row prints its name, not its bytes.
inline void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

inline std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

} // namespace RecordDefaults
