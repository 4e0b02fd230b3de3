/*
 * Tests MementoSettings as a store that maps string keys to whole PropertyTree values. Set and Get
 * keep trees under exact keys, and Serialize adds the entries to a map tree without removing the
 * keys it already holds. Deserialize replaces the whole store, but only when the read succeeds.
 * Further cases check that copies made by constructor, assignment and Clone share no entries, and
 * that streaming prints a count followed by each entry.
 */
#include "MementoSettings.h"
#include "TreeBuilders.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>

using namespace PhotoCore;
using TestTrees::List;
using TestTrees::Map;
using TestTrees::Value;

namespace {

TEST(MementoSettings, StoresWholeTreesUnderExactKeys)
{
    MementoSettings memento;
    // The values cover an empty tree, a scalar, a list holding an empty tree and a nested map, so
    // each tree shape must come back as stored.
    const PropertyTree values[] = {PropertyTree(), Value("text"), List({Value(1), PropertyTree()}),
                                   Map({{"a", Map({{"b", Value(2.5)}})}})};
    int index = 0;
    for (const PropertyTree& value : values)
        memento.Set(std::to_string(index++), value);
    index = 0;
    for (const PropertyTree& value : values)
        EXPECT_EQ(memento.Get(std::to_string(index++)), value);

    // The empty string works as an ordinary key.
    memento.Set("", Value("empty key"));
    memento.Set("", Value("again"));
    EXPECT_EQ(memento.Get(""), Value("again")) << "a second Set replaces";
    EXPECT_FALSE(memento.Exists("A"));
    // Get on an absent key throws out_of_range with the unordered-map message, so it looks the key
    // up rather than inserting it.
    try {
        memento.Get("A");
        FAIL() << "an absent key must throw";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "invalid unordered_map<K, T> key");
    }
}

TEST(MementoSettings, SerializeMergesAndDeserializeReplaces)
{
    MementoSettings memento;
    memento.Set("m", Value(1));
    PropertyTree tree = Map({{"k", Value("kept")}});
    memento.Serialize(tree);
    // Serialize merges, so "k", already in the tree, stays next to "m".
    EXPECT_EQ(tree, Map({{"k", Value("kept")}, {"m", Value(1)}}));

    PropertyTree empty;
    // An empty memento still turns an empty tree into an empty map.
    MementoSettings().Serialize(empty);
    EXPECT_EQ(empty, Map({}));

    memento.Deserialize(Map({{"a", PropertyTree()}, {"b", List({})}}));
    EXPECT_FALSE(memento.Exists("m")) << "a load replaces the whole content";
    EXPECT_EQ(memento.Get("a"), PropertyTree());
    EXPECT_EQ(memento.Get("b"), List({}));

    // A scalar is not a map, so the load throws.
    EXPECT_ANY_THROW(memento.Deserialize(Value(3)));
    EXPECT_TRUE(memento.Exists("a")) << "a failed load keeps the store";
    memento.Deserialize(Map({}));
    EXPECT_FALSE(memento.Exists("a"));
}

TEST(MementoSettings, SerializeIntoATreeThatHoldsKeysRoundTrips)
{
    // The tree's map already has entries and room left in its newest block; the memento's
    // keys come on top of them.
    struct Case
    {
        const char* name;
        int heldKeys;
        int mementoKeys;
    };
    // Held keys go into the tree before Serialize, so the memento's keys are added after entries
    // already present; counts up to twenty cover a map that grows during the merge.
    const Case cases[] = {
        {"one_held_four_written", 1, 4},   {"one_held_nine_written", 1, 9}, {"three_held_six_written", 3, 6},
        {"five_held_twenty_written", 5, 20}, {"none_held_five_written", 0, 5},
    };
    for (const Case& c : cases) {
        MementoSettings memento;
        PropertyTree expected = Map({});
        for (int i = 0; i < c.mementoKeys; ++i) {
            memento.Set("memento" + std::to_string(i), Value(i));
            // expected receives the memento keys first and the held keys second, the reverse of
            // the tree, so the comparison relies on map equality ignoring insertion order.
            expected["memento" + std::to_string(i)] = Value(i);
        }
        PropertyTree tree = Map({});
        for (int i = 0; i < c.heldKeys; ++i) {
            tree["held" + std::to_string(i)] = Value("held");
            expected["held" + std::to_string(i)] = Value("held");
        }
        memento.Serialize(tree);
        EXPECT_EQ(tree, expected) << c.name;

        MementoSettings loaded;
        // Loading the merged tree takes the held keys as entries too, which is why saving again
        // gives the full expected map.
        loaded.Deserialize(tree);
        for (int i = 0; i < c.mementoKeys; ++i)
            EXPECT_EQ(loaded.Get("memento" + std::to_string(i)), Value(i)) << c.name;
        PropertyTree saved = Map({});
        loaded.Serialize(saved);
        EXPECT_EQ(saved, expected) << c.name;
    }
}

TEST(MementoSettings, CopiesAreIndependent)
{
    MementoSettings source;
    source.Set("k", Value(1));
    struct Case
    {
        const char* fault;
        std::function<std::shared_ptr<MementoSettings>(const MementoSettings&)> copy;
    };
    const Case cases[] = {
        {"copy_constructor", [](const MementoSettings& m) { return std::make_shared<MementoSettings>(m); }},
        {"copy_assignment",
         [](const MementoSettings& m) {
             auto target = std::make_shared<MementoSettings>();
             // An entry set before the assignment must be gone afterwards, so assignment replaces
             // the store rather than merging.
             target->Set("old", Value(0));
             *target = m;
             return target;
         }},
        {"clone", [](const MementoSettings& m) { return m.Clone(); }},
    };
    for (const Case& c : cases) {
        const auto copy = c.copy(source);
        EXPECT_EQ(copy->Get("k"), Value(1)) << c.fault;
        EXPECT_FALSE(copy->Exists("old")) << c.fault;
        // Writing to the copy must leave the source unchanged.
        copy->Set("k", Value(2));
        EXPECT_EQ(source.Get("k"), Value(1)) << c.fault;
    }
}

TEST(MementoSettings, StreamsACountedListOfEntries)
{
    std::ostringstream empty;
    empty << MementoSettings();
    // The format is the entry count in brackets and a newline, then for each entry its key, a
    // colon, a newline and the value as the tree streams it.
    EXPECT_EQ(empty.str(), "[0]\n");

    MementoSettings memento;
    memento.Set("k", Value(7));
    std::ostringstream one;
    one << memento;
    std::ostringstream value;
    value << Value(7);
    EXPECT_EQ(one.str(), "[1]\nk:\n" + value.str());
}

} // namespace
