/*
 * Tests PropertyTree and PropertyTreeScalar with gtest: scalar kinds and conversions, key order,
 * std::map-like lookup, insertion and erasure, reference and iterator stability, and deep copies
 * and moves. MapAgainstStdMap drives a map and a std::map through the same seeded random steps and
 * compares them after each one, including iterators it holds on to. The PropertyTreeBlocks tests
 * each run on a fresh thread, because a thread starts keeping nothing and frees what it keeps when
 * it ends; they read the kept block with KeptByThisThread and, in a sanitised build, run the leak
 * checker and check poisoning. The last tests cover Tarsel::Exception's text, call stack and throw
 * location.
 */
#include "PropertyTree.h"
#include "PropertyTreeBlocks_p.h"
#include "Tarsel/Exception.h"

#include <gtest/gtest.h>

#include <boost/exception/get_error_info.hpp>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// operator[] on a default, null tree turns it into a map holding the one key.
PropertyTree MapOf(const char* key, PropertyTree value)
{
    PropertyTree tree;
    tree[key] = std::move(value);
    return tree;
}

TEST(PropertyTreeScalar, ConstructorsPickTheIntendedKind)
{
    EXPECT_EQ(PropertyTreeScalar("x").kind(), PropertyTreeScalar::Kind::String);
    EXPECT_EQ(PropertyTreeScalar(3).kind(), PropertyTreeScalar::Kind::Int);
    EXPECT_EQ(PropertyTreeScalar(3u).kind(), PropertyTreeScalar::Kind::Int);
    // The unsigned value widens without sign extension, so 0xFFFFFFFFu reads back as 4294967295,
    // not -1.
    EXPECT_EQ(PropertyTreeScalar(0xFFFFFFFFu).toInt(), 4294967295);
    EXPECT_EQ(PropertyTreeScalar(true).kind(), PropertyTreeScalar::Kind::Bool);
    EXPECT_EQ(PropertyTreeScalar(2.5).kind(), PropertyTreeScalar::Kind::Double);
}

TEST(PropertyTreeScalar, Conversions)
{
    struct Case
    {
        const char* name;
        PropertyTreeScalar scalar;
        std::int64_t asInt;
        double asDouble;
        const char* text;
    };
    // Traced: -2.7 gives -2 as an int but keeps -2.7 as a double, 0.1 gives 0, and the text "42"
    // converts to both 42 and 42.0; toCString must match toString.
    const Case cases[] = {
        {"int", PropertyTreeScalar(-7), -7, -7.0, "-7"},
        {"double_truncates_toward_zero", PropertyTreeScalar(-2.7), -2, -2.7, "-2.7"},
        {"bool", PropertyTreeScalar(true), 1, 1.0, "true"},
        {"numeric_text", PropertyTreeScalar("42"), 42, 42.0, "42"},
        {"double_shortest_text", PropertyTreeScalar(0.1), 0, 0.1, "0.1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.scalar.toInt(), c.asInt) << c.name;
        EXPECT_EQ(c.scalar.toDouble(), c.asDouble) << c.name;
        EXPECT_EQ(c.scalar.toString(), c.text) << c.name;
        EXPECT_STREQ(c.scalar.toCString(), c.text) << c.name;
    }
}

TEST(PropertyTreeScalar, ConversionsThatCannotHoldThrow)
{
    // NaN has no integer; 1e19 lies beyond 2^63 (about 9.22e18); the 20-digit text overflows int64
    // and so gives out_of_range, while "4x" and empty text are malformed.
    EXPECT_THROW(PropertyTreeScalar(std::nan("")).toInt(), std::out_of_range);
    EXPECT_THROW(PropertyTreeScalar(1e19).toInt(), std::out_of_range);
    EXPECT_THROW(PropertyTreeScalar(-1e19).toInt(), std::out_of_range);
    EXPECT_THROW(PropertyTreeScalar("4x").toInt(), std::invalid_argument);
    EXPECT_THROW(PropertyTreeScalar("").toDouble(), std::invalid_argument);
    EXPECT_THROW(PropertyTreeScalar("99999999999999999999").toInt(), std::out_of_range);

    // flag starts true so that "0" setting it false is visible; 2.0 is nonzero and gives true.
    bool flag = true;
    PropertyTreeScalar("0").convertTo(flag);
    EXPECT_FALSE(flag);
    PropertyTreeScalar(2.0).convertTo(flag);
    EXPECT_TRUE(flag);
    EXPECT_THROW(PropertyTreeScalar("yes").convertTo(flag), std::invalid_argument);
}

TEST(PropertyTree, MissingKeysThrowTheSystemText)
{
    const PropertyTree tree = MapOf("a", PropertyTree(PropertyTreeScalar(1)));
    // The unary plus turns each captureless lambda into a function pointer, so both share one type
    // in the initializer list; the test pins the same what() text for at() and for the const
    // operator[].
    for (auto lookup : {+[](const PropertyTree& t) { t.getMap().at("missing"); },
                        +[](const PropertyTree& t) { (void)t["missing"]; }}) {
        try {
            lookup(tree);
            ADD_FAILURE() << "no exception";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "invalid map<K, T> key");
        }
    }
}

TEST(PropertyTree, ShapesAndWriters)
{
    PropertyTree tree = MapOf("a", PropertyTree(PropertyTreeScalar(1)));
    // convertToMap on something that is already a map keeps its entries; asking for a list or a
    // scalar throws runtime_error.
    tree.convertToMap();
    EXPECT_TRUE(tree.contains("a"));
    EXPECT_THROW(tree.getList(), std::runtime_error);
    EXPECT_THROW(tree.getScalar(), std::runtime_error);

    PropertyTree scalar(PropertyTreeScalar("s"));
    // contains on a scalar answers false rather than throwing, while getMap throws; writing
    // through operator[] turns the scalar into a map.
    EXPECT_FALSE(scalar.contains("s"));
    EXPECT_THROW(scalar.getMap(), std::runtime_error);
    scalar["k"] = PropertyTree(PropertyTreeScalar(2));
    EXPECT_TRUE(scalar.isMap());

    PropertyTree list;
    // Appending to a null tree makes it a list.
    list.append(PropertyTree());
    list.append(tree);
    ASSERT_TRUE(list.isList());
    EXPECT_EQ(list.getList().size(), 2u);
    EXPECT_TRUE(list.getList()[0].isNull());

    tree["a"] = PropertyTree();
    EXPECT_TRUE(tree["a"].isNull());

    // The copy is deep: writing into the copy's nested map leaves the list unchanged.
    PropertyTree copy = list;
    copy.getList()[1]["a"] = PropertyTree(PropertyTreeScalar(5));
    EXPECT_NE(copy, list);
}

TEST(PropertyTree, KeysAreOrderedByteWiseAsUnsignedBytes)
{
    // Written out of order; a high byte sorts after every ASCII one and a prefix before its
    // extensions, also where keys share their first four bytes or hold a NUL.
    using namespace std::string_literals;
    // "B" sorts before "a" because its byte is lower; the s suffix keeps the embedded NULs, so
    // "ab\0" is a longer key after "ab", not a copy of it.
    const std::vector<std::string> sorted = {"",      "B",      "a",         "ab",  "ab\0"s, "ab\0x"s, "abc",
                                             "abcd",  "abcde",  "abcd\xff",  "b",   "\xc3\xa9", "\xff"};
    PropertyTree tree;
    // Inserted in reverse so that the order seen can only come from the map itself.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
        tree[*it] = PropertyTree(PropertyTreeScalar(*it));

    std::vector<std::string> keys;
    for (const auto& entry : tree.getMap())
        keys.push_back(entry.first);
    EXPECT_EQ(keys, sorted);
    for (const std::string& key : sorted)
        EXPECT_EQ(tree[key].getScalar().toString(), key);
    // Near misses: "abcdf" shares a prefix with stored keys, "ab\0y" differs only after the NUL,
    // and "A" is absent though "B" is present.
    EXPECT_FALSE(tree.contains("abcdf"));
    EXPECT_FALSE(tree.contains("ab\0y"s));
    EXPECT_FALSE(tree.contains("A"));
}

TEST(PropertyTree, MapLookupsAndWritersKeepStdMapSemantics)
{
    const std::string longKey(40, 'k'); // kept on the heap, not in place
    PropertyTree tree;
    PropertyTree::Map& map = tree.convertToMap();
    EXPECT_TRUE(map.emplace("b", PropertyTree(PropertyTreeScalar(1))).second);
    // As with std::map, emplace on an existing key leaves the old value and reports false.
    EXPECT_FALSE(map.emplace("b", PropertyTree(PropertyTreeScalar(2))).second) << "emplace keeps the value";
    EXPECT_EQ(map.at("b").getScalar().toInt(), 1);

    // A hint that is wrong, right, or past the end lands every key in its place.
    map.emplace_hint(map.begin(), longKey, PropertyTree(PropertyTreeScalar("long")));
    map.emplace_hint(map.end(), "a", PropertyTree(PropertyTreeScalar("a")));
    map.emplace_hint(map.lower_bound("c"), "c", PropertyTree(PropertyTreeScalar("c")));
    // Emplacing an existing key returns its entry untouched, value "c", not the null tree passed
    // in.
    EXPECT_EQ(map.emplace_hint(map.begin(), "c", PropertyTree())->second.getScalar().toString(), "c");

    std::vector<std::string> keys;
    for (const auto& [key, value] : map)
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "c", longKey}));
    EXPECT_EQ(map.count(longKey), 1u);
    EXPECT_EQ(map.find("bb"), map.end());
    // "bb" sorts after "b" and before "c", so its lower bound is "c".
    EXPECT_EQ(map.lower_bound("bb")->first, "c");

    EXPECT_EQ(map.erase("b"), 1u);
    EXPECT_EQ(map.erase("b"), 0u);
    // erase by iterator returns the next entry; "b" is already gone, so after "a" comes "c".
    EXPECT_EQ(map.erase(map.find("a"))->first, "c");
    ASSERT_EQ(map.size(), 2u);

    const PropertyTree copy = tree;
    EXPECT_EQ(copy, tree);
    EXPECT_EQ(copy.getMap().begin()->first, "c");
    EXPECT_EQ(copy[longKey].getScalar().toString(), "long");
}

TEST(PropertyTree, ErasingKeepsTheRestInOrderAndFindable)
{
    // Keys written in a scrambled order; every third erased, the first and last among them.
    std::vector<std::string> keys;
    // 17 and 30 share no factor, so (i * 17) % 30 visits 0..29 once each and every key is written
    // once.
    for (int i = 0; i < 30; ++i)
        keys.push_back("key" + std::to_string((i * 17) % 30));
    PropertyTree tree;
    for (const std::string& key : keys)
        tree[key] = PropertyTree(PropertyTreeScalar(key));
    // Sorted as strings, so "key10" comes before "key2"; positions 0, 3, 6 and so on are erased.
    std::sort(keys.begin(), keys.end());
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i % 3 == 0)
            EXPECT_EQ(tree.getMap().erase(keys[i]), 1u) << keys[i];
        else
            kept.push_back(keys[i]);
    }
    std::vector<std::string> walked;
    for (const auto& [key, value] : tree.getMap()) {
        walked.push_back(key);
        EXPECT_EQ(value.getScalar().toString(), key);
    }
    EXPECT_EQ(walked, kept);
    for (const std::string& key : kept)
        EXPECT_EQ(tree[key].getScalar().toString(), key);
}

TEST(PropertyTree, MapEntriesStayPutWhileOtherKeysComeAndGo)
{
    // As with std::map, references and iterators to an entry outlive writes to other keys.
    PropertyTree tree;
    PropertyTree::Map& map = tree.convertToMap();
    // operator[] inserts a null value and returns a reference that has to survive everything
    // below.
    PropertyTree& kept = map["m-kept"];
    const std::string& keptKey = map.find("m-kept")->first;
    const PropertyTree::Map::iterator keptAt = map.find("m-kept");

    std::vector<std::string> others;
    for (int i = 0; i < 1000; ++i) {
        // Half sort before the kept key, half after; some share its first four bytes.
        others.push_back((i % 2 == 0 ? "a" : "m-kept") + std::to_string(i));
        map[others.back()] = PropertyTree(PropertyTreeScalar(i));
    }
    kept = PropertyTree(PropertyTreeScalar("after inserts"));
    EXPECT_EQ(&map.at("m-kept"), &kept);
    EXPECT_EQ(keptKey, "m-kept");
    EXPECT_EQ(&keptAt->second, &kept);
    // Of the inserted keys, the smallest that sorts after "m-kept" is "m-kept1", since longer ones
    // extend it.
    EXPECT_EQ(std::next(keptAt)->first, "m-kept1") << "the iterator walks on from where its entry now is";

    // Even i gave every "a" key, so once they are erased the kept entry is first.
    for (std::size_t i = 0; i < others.size(); i += 2)
        ASSERT_EQ(map.erase(others[i]), 1u);
    kept = PropertyTree(PropertyTreeScalar("after erasing half"));
    EXPECT_EQ(&map.at("m-kept"), &kept);
    EXPECT_EQ(keptAt, map.begin()) << "every key before it was erased";

    // Odd i gave the "m-kept" keys, which leaves the kept entry alone in the map.
    for (std::size_t i = 1; i < others.size(); i += 2)
        ASSERT_EQ(map.erase(others[i]), 1u);
    kept["inner"] = PropertyTree(PropertyTreeScalar(7));
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(&map.begin()->second, &kept);
    EXPECT_EQ(&map.begin()->first, &keptKey);
    EXPECT_EQ(keptKey, "m-kept");
    EXPECT_EQ(tree["m-kept"]["inner"].getScalar().toInt(), 7);

    // Places freed by erasing are used again, and the new entries are found in order.
    map["b"] = PropertyTree(PropertyTreeScalar(1));
    map["z"] = PropertyTree(PropertyTreeScalar(2));
    EXPECT_EQ(&keptAt->second, &kept);
    EXPECT_EQ(std::next(keptAt)->first, "z");
}

TEST(PropertyTree, MapKeysAreStdStrings)
{
    PropertyTree tree;
    tree["b"] = PropertyTree(PropertyTreeScalar(2));
    tree["a"] = PropertyTree(PropertyTreeScalar(1));

    std::vector<std::string> keys;
    std::map<std::string, int> index;
    for (const auto& entry : tree.getMap()) {
        const std::string& bound = entry.first;
        // Comparing addresses shows entry.first is the stored key itself, the same object find
        // returns.
        EXPECT_EQ(&bound, &tree.getMap().find(bound)->first) << "binds to the stored key, no copy";
        std::string copied = entry.first;
        keys.push_back(entry.first);
        index[entry.first] = static_cast<int>(entry.second.getScalar().toInt());
        EXPECT_EQ(copied, bound);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(index, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
}

TEST(PropertyTree, EqualMapsAreEqualWhateverTheirWritingOrder)
{
    PropertyTree forward;
    PropertyTree backward;
    const std::vector<std::string> keys = {"alpha", "beta", "a-much-longer-key-than-fits", "gamma"};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // forward writes keys in order with values 0..3, backward the same pairs in reverse, so
        // they differ only in writing order.
        forward[keys[i]] = PropertyTree(PropertyTreeScalar(static_cast<int>(i)));
        const std::size_t j = keys.size() - 1 - i;
        backward[keys[j]] = PropertyTree(PropertyTreeScalar(static_cast<int>(j)));
    }
    EXPECT_EQ(forward, backward);
    // Same key and numeric value, but a double against the int 3.
    backward["gamma"] = PropertyTree(PropertyTreeScalar(3.0));
    EXPECT_NE(forward, backward) << "an int and a double differ";
}

TEST(PropertyTree, AssigningATreeItsOwnDescendant)
{
    const auto make = [] {
        PropertyTree tree;
        tree["outer"]["inner"] = PropertyTree(PropertyTreeScalar("value"));
        tree["other"] = PropertyTree(PropertyTreeScalar(1));
        return tree;
    };
    PropertyTree copied = make();
    // The source lies inside the target being assigned, so the result has to be taken before the
    // old contents go.
    copied = copied["outer"];
    EXPECT_EQ(copied, make()["outer"]);

    PropertyTree moved = make();
    moved = std::move(moved["outer"]);
    EXPECT_EQ(moved, make()["outer"]);

    PropertyTree source = make();
    PropertyTree target(std::move(source));
    EXPECT_TRUE(source.isNull()) << "a moved-from tree is null";
    EXPECT_EQ(target, make());
}

// A map and a std::map put through the same random operations, compared after each. The
// operations reach every state a map has: entries in several blocks, the newest partly used,
// places freed by erasing, room reserved ahead, a copy's single block, a moved or cleared map.
// Iterators taken along the way must keep their entries, as std::map's do, through moves too.
class MapAgainstStdMap
{
public:
    // The map lives in a vector of one tree so that Move can push it to new memory by regrowing
    // the vector.
    explicit MapAgainstStdMap(std::uint32_t seed)
        : m_random(seed)
    {
        m_holder.emplace_back().convertToMap();
    }

    void Step()
    {
        // Writes take two of the twelve cases, so they come twice as often; Clear only fires on
        // one eighth of case 10, about once in 96 steps, so maps have time to grow.
        switch (Pick(12)) {
        case 0:
            Reserve();
            break;
        case 1:
        case 2:
            Write();
            break;
        case 3:
            Emplace();
            break;
        case 4:
            EmplaceWithHint();
            break;
        case 5:
            EraseKey();
            break;
        case 6:
            EraseAtIterator();
            break;
        case 7:
            Look();
            break;
        case 8:
            Copy();
            break;
        case 9:
            Move();
            break;
        case 10:
            if (Pick(8) == 0)
                Clear();
            break;
        case 11:
            // prefetch must leave the contents unchanged, which Compare then checks.
            map().prefetch();
            break;
        }
        Compare();
    }

    const std::string& Trace() const { return m_trace; }

private:
    using Map = PropertyTree::Map;

    // Looked up afresh each time because Copy, Move and the regrown vector replace or relocate the
    // tree.
    Map& map() { return m_holder.front().getMap(); }

    // Uniform over 0..bound-1; bound must be positive, and the callers keep it so by guarding
    // empty maps or adding one.
    std::size_t Pick(std::size_t bound) { return std::uniform_int_distribution<std::size_t>(0, bound - 1)(m_random); }

    // Keys that share their first four bytes, short ones, and ones too long to sit in place.
    std::string Key()
    {
        static const char* const stems[] = {"", "a", "key", "keyA", "keyB", "k", "z-a-key-too-long-to-sit-in-place-"};
        // Seven stems times six digits give 42 keys, few enough that overwrites, repeat emplaces
        // and erasures of present keys are common.
        return stems[Pick(std::size(stems))] + std::to_string(Pick(6));
    }

    PropertyTree Value(int value) { return PropertyTree(PropertyTreeScalar(value)); }

    void Note(const std::string& step) { m_trace += step + "; "; }

    void Reserve()
    {
        // Between 0 and size + 13, and often below the current size; Pick never exceeds the size,
        // so the unsigned subtraction cannot wrap. With size 5 the count ranges over 0..18.
        const std::size_t count = map().size() + Pick(14) - (map().empty() ? 0 : Pick(map().size() + 1));
        Note("reserve(" + std::to_string(count) + ")");
        map().reserve(count);
    }

    void Write()
    {
        const std::string key = Key();
        // Each write gets a new value, so Compare notices an entry left holding an older one.
        const int value = m_next++;
        Note("[" + key + "]");
        map()[key] = Value(value);
        m_model[key] = value;
    }

    void Emplace()
    {
        const std::string key = Key();
        const int value = m_next++;
        Note("emplace(" + key + ")");
        const auto [at, inserted] = map().emplace(key, Value(value));
        const auto [modelAt, modelInserted] = m_model.emplace(key, value);
        EXPECT_EQ(inserted, modelInserted) << m_trace;
        EXPECT_EQ(at->first, key) << m_trace;
        EXPECT_EQ(at->second.getScalar().toInt(), modelAt->second) << m_trace;
        // Whether inserted or found, the entry's iterator is kept to check later that it still
        // follows its entry.
        Track(at);
    }

    void EmplaceWithHint()
    {
        const std::string key = Key();
        const int value = m_next++;
        // The right place, the start, the end or any entry.
        Map::const_iterator hint = map().lower_bound(key);
        if (const std::size_t choice = Pick(4); choice == 1)
            hint = map().begin();
        else if (choice == 2)
            hint = map().end();
        else if (choice == 3 && !map().empty())
            hint = std::next(map().begin(), static_cast<std::ptrdiff_t>(Pick(map().size())));
        Note("emplace_hint(" + key + ")");
        const Map::iterator at = map().emplace_hint(hint, key, Value(value));
        // The model ignores the hint; for a key already present both keep the old value, hence the
        // check through at.
        m_model.emplace(key, value);
        EXPECT_EQ(at->first, key) << m_trace;
        EXPECT_EQ(at->second.getScalar().toInt(), m_model.at(key)) << m_trace;
    }

    void EraseKey()
    {
        const std::string key = Key();
        Note("erase(" + key + ")");
        // Iterators to the key are dropped before erasing it, since they become invalid as in
        // std::map.
        Forget(key);
        EXPECT_EQ(map().erase(key), m_model.erase(key)) << m_trace;
    }

    void EraseAtIterator()
    {
        if (m_model.empty())
            return;
        // Chosen from the model, so the key is always present and map().find cannot return end.
        const auto modelAt = std::next(m_model.begin(), static_cast<std::ptrdiff_t>(Pick(m_model.size())));
        const std::string key = modelAt->first;
        Note("erase(find(" + key + "))");
        Forget(key);
        const Map::iterator next = map().erase(map().find(key));
        const auto modelNext = m_model.erase(modelAt);
        if (modelNext == m_model.end())
            EXPECT_EQ(next, map().end()) << m_trace;
        else
            EXPECT_EQ(next->first, modelNext->first) << m_trace;
    }

    void Look()
    {
        const std::string key = Key();
        const auto modelAt = m_model.find(key);
        const Map& constMap = map();
        // lookup returns a pointer to the value or null, with no exception either way.
        const PropertyTree* value = constMap.lookup(key);
        EXPECT_EQ(value != nullptr, modelAt != m_model.end()) << key << " in " << m_trace;
        EXPECT_EQ(constMap.count(key), m_model.count(key)) << m_trace;
        const auto lower = map().lower_bound(key);
        const auto modelLower = m_model.lower_bound(key);
        EXPECT_EQ(lower == map().end(), modelLower == m_model.end()) << m_trace;
        // Keys are compared only when both bounds exist; the line above already checks that they
        // agree on end.
        if (modelLower != m_model.end() && lower != map().end()) {
            EXPECT_EQ(lower->first, modelLower->first) << m_trace;
        }
        if (modelAt == m_model.end()) {
            EXPECT_EQ(map().find(key), map().end()) << m_trace;
            EXPECT_THROW(constMap.at(key), std::out_of_range) << m_trace;
            return;
        }
        EXPECT_EQ(value->getScalar().toInt(), modelAt->second) << m_trace;
        Track(map().find(key));
    }

    void Copy()
    {
        // A copy is one block with no room to spare; writing on it must grow it.
        const bool assign = Pick(2) == 0;
        Note(assign ? "copy-assigned" : "copied");
        // Kept as the reference for the equality check below, and as the source of either copy.
        const PropertyTree original = m_holder.front();
        if (assign) {
            PropertyTree target = MapOf("other", Value(-1));
            target = original;
            m_holder.front() = std::move(target);
        } else {
            m_holder.front() = PropertyTree(original);
        }
        m_tracked.clear(); // they belonged to the map replaced
        EXPECT_EQ(original, m_holder.front()) << m_trace;
    }

    void Move()
    {
        switch (Pick(3)) {
        case 0: {
            Note("map moved");
            // The moved-from map must be empty, and tracked iterators must keep their entries
            // after the move back, which Compare checks.
            Map moved(std::move(map()));
            EXPECT_TRUE(map().empty());
            map() = std::move(moved);
            break;
        }
        case 1: {
            Note("tree moved");
            PropertyTree moved(std::move(m_holder.front()));
            EXPECT_TRUE(m_holder.front().isNull());
            m_holder.front() = std::move(moved);
            break;
        }
        case 2:
            // A list that grows moves its elements to new memory.
            Note("list grown");
            // Growing past capacity forces a reallocation that moves the tree; shrinking back
            // returns to one element.
            m_holder.resize(m_holder.capacity() + 1);
            m_holder.resize(1);
            m_holder.shrink_to_fit();
            break;
        }
    }

    void Clear()
    {
        Note("clear");
        map().clear();
        m_model.clear();
        m_tracked.clear();
    }

    // At most four iterators are tracked, the oldest dropped first.
    void Track(Map::iterator at)
    {
        if (m_tracked.size() == 4)
            m_tracked.erase(m_tracked.begin());
        m_tracked.emplace_back(at->first, at);
    }

    void Forget(const std::string& key)
    {
        m_tracked.erase(std::remove_if(m_tracked.begin(), m_tracked.end(),
                                       [&key](const auto& tracked) { return tracked.first == key; }),
                        m_tracked.end());
    }

    void Compare()
    {
        // Sizes, a forward walk, a backward walk from end and each tracked iterator are all
        // checked against the model; the ASSERTs return only from Compare.
        ASSERT_EQ(map().size(), m_model.size()) << m_trace;
        ASSERT_EQ(map().empty(), m_model.empty()) << m_trace;
        auto modelAt = m_model.begin();
        for (const auto& [key, value] : map()) {
            ASSERT_NE(modelAt, m_model.end()) << m_trace;
            ASSERT_EQ(key, modelAt->first) << m_trace;
            ASSERT_EQ(value.getScalar().toInt(), modelAt->second) << m_trace;
            ++modelAt;
        }
        auto backward = map().end();
        for (auto modelBack = m_model.rbegin(); modelBack != m_model.rend(); ++modelBack)
            ASSERT_EQ((--backward)->first, modelBack->first) << m_trace;
        // After stepping back once per entry, the walk must stand on begin.
        EXPECT_EQ(backward, map().begin()) << m_trace;
        for (auto& [key, at] : m_tracked) {
            ASSERT_EQ(at->first, key) << m_trace;
            // A tracked iterator must point at the very value lookup finds, not a copy, and its
            // successor must be the model's.
            EXPECT_EQ(&at->second, map().lookup(key)) << m_trace;
            const auto modelNext = std::next(m_model.find(key));
            const auto next = std::next(at);
            if (modelNext == m_model.end())
                EXPECT_EQ(next, map().end()) << key << " in " << m_trace;
            else
                EXPECT_EQ(next->first, modelNext->first) << key << " in " << m_trace;
        }
    }

    // m_model is the std::map reference, m_tracked pairs each held iterator with its key, and
    // m_trace records the steps for failure messages.
    std::mt19937 m_random;
    std::vector<PropertyTree> m_holder;
    std::map<std::string, int> m_model;
    std::vector<std::pair<std::string, Map::iterator>> m_tracked;
    int m_next = 0;
    std::string m_trace;
};

TEST(PropertyTree, MapBehavesAsStdMapInEveryState)
{
    // 40 seeds of 300 steps each; the first failing seed prints its trace and ends the test.
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        MapAgainstStdMap run(seed);
        // Checked before each step since an ASSERT inside Step only leaves the helper, not the
        // test.
        for (int step = 0; step < 300 && !testing::Test::HasFatalFailure(); ++step)
            run.Step();
        if (testing::Test::HasFatalFailure() || testing::Test::HasNonfatalFailure()) {
            ADD_FAILURE() << "seed " << seed << ": " << run.Trace();
            return;
        }
    }
}

TEST(PropertyTree, ReserveMakesRoomFromAnyState)
{
    // Each state leaves the map's newest block in another shape; reserving and filling up to
    // what was reserved must keep every entry (the sanitised build sees a write past a block).
    struct Case
    {
        const char* name;
        std::function<void(PropertyTree::Map&)> make;
    };
    const auto write = [](PropertyTree::Map& map, int from, int count) {
        for (int i = from; i < from + count; ++i)
            map.emplace("key" + std::to_string(i), PropertyTree(PropertyTreeScalar(i)));
    };
    const Case cases[] = {
        {"empty", [](PropertyTree::Map&) {}},
        {"newest_block_partly_used", [&write](PropertyTree::Map& map) { write(map, 0, 1); }},
        {"newest_block_full", [&write](PropertyTree::Map& map) { write(map, 0, 4); }},
        {"second_block_partly_used", [&write](PropertyTree::Map& map) { write(map, 0, 5); }},
        {"reserved_ahead_then_partly_used",
         [&write](PropertyTree::Map& map) {
             map.reserve(10);
             write(map, 0, 3);
         }},
        {"places_freed_by_erasing",
         [&write](PropertyTree::Map& map) {
             write(map, 0, 6);
             map.erase("key1");
             map.erase("key4");
         }},
        {"copied_into_one_block",
         [&write](PropertyTree::Map& map) {
             write(map, 0, 3);
             // Copy-constructs and then move-assigns back.
             map = PropertyTree::Map(map);
         }},
        {"cleared",
         [&write](PropertyTree::Map& map) {
             write(map, 0, 7);
             map.clear();
             write(map, 0, 1);
         }},
    };
    for (const Case& c : cases) {
        for (int extra = 0; extra <= 9; ++extra) {
            PropertyTree tree;
            PropertyTree::Map& map = tree.convertToMap();
            c.make(map);
            const std::size_t before = map.size();
            // Each case reserves room for extra more entries and then writes three past that, so
            // filling must go beyond the reserved room; keys from 100 never clash with those the
            // cases made. Case empty with extra 2: reserve 2, write key100..key104, size 5.
            map.reserve(before + static_cast<std::size_t>(extra));
            write(map, 100, extra + 3);
            ASSERT_EQ(map.size(), before + static_cast<std::size_t>(extra) + 3) << c.name << " +" << extra;
            for (int i = 100; i < 100 + extra + 3; ++i)
                ASSERT_EQ(map.at("key" + std::to_string(i)).getScalar().toInt(), i) << c.name << " +" << extra;
            // Walking from begin to end must reach every entry, with no extra or missing step.
            ASSERT_EQ(std::distance(map.begin(), map.end()), static_cast<std::ptrdiff_t>(map.size())) << c.name;
        }
    }
}

TEST(PropertyTree, IteratorsFollowTheirEntriesWhenTheMapMoves)
{
    // As a std::map's after a move: they refer to the same entries, now in the moved-to map.
    struct Case
    {
        const char* name;
        // Moves what holds the map and returns where the map is now.
        std::function<const PropertyTree::Map&(std::vector<PropertyTree>&)> move;
    };
    const Case cases[] = {
        {"moved_map",
         [](std::vector<PropertyTree>& list) -> const PropertyTree::Map& {
             // Move-assigns the map into a new tree's map; with the room reserved below, the
             // emplace_back leaves list.front() in place.
             list.emplace_back().convertToMap() = std::move(list.front().getMap());
             return list.back().getMap();
         }},
        {"moved_tree",
         [](std::vector<PropertyTree>& list) -> const PropertyTree::Map& {
             list.push_back(std::move(list.front()));
             return list.back().getMap();
         }},
        {"list_grown",
         [](std::vector<PropertyTree>& list) -> const PropertyTree::Map& {
             // Growing to one past capacity guarantees at least one reallocation, which moves the
             // front tree.
             const std::size_t grownPast = list.capacity() + 1;
             while (list.size() < grownPast)
                 list.emplace_back();
             return list.front().getMap();
         }},
    };
    for (const Case& c : cases) {
        std::vector<PropertyTree> list(1);
        for (const char* key : {"a", "b", "c"})
            list.front()[key] = PropertyTree(PropertyTreeScalar(key));
        // Room for two, so the moved_map and moved_tree cases do not reallocate while list.front()
        // is still in use.
        list.reserve(2);
        // Taken before the move and walked afterwards against the moved-to map's end.
        const PropertyTree::Map::const_iterator first = list.front().getMap().begin();
        const PropertyTree::Map::const_iterator last = std::prev(list.front().getMap().end());

        const PropertyTree::Map& map = c.move(list);
        std::vector<std::string> walked;
        for (auto it = first; it != map.end(); ++it)
            walked.push_back(it->first);
        EXPECT_EQ(walked, (std::vector<std::string>{"a", "b", "c"})) << c.name;
        EXPECT_EQ(std::prev(last)->first, "b") << c.name;
        EXPECT_EQ(std::next(last), map.end()) << c.name;
    }
}

TEST(PropertyTreeScalar, NumberTextIsMadeOnceForConcurrentReaders)
{
    PropertyTree tree;
    // 64 doubles whose text is produced only when asked for, so the four readers below race to
    // publish it.
    for (int i = 0; i < 64; ++i)
        tree.append(PropertyTree(PropertyTreeScalar(i * 0.1)));
    const PropertyTree& shared = tree;

    constexpr int kThreads = 4;
    std::vector<std::vector<const std::string*>> seen(kThreads);
    std::vector<std::thread> readers;
    for (int t = 0; t < kThreads; ++t) {
        // Each reader records the address of every text it gets; reading through a const reference
        // only.
        readers.emplace_back([&shared, &out = seen[t]] {
            for (const PropertyTree& element : shared.getList())
                out.push_back(&element.getScalar().toString());
        });
    }
    for (std::thread& reader : readers)
        reader.join();

    for (int i = 0; i < 64; ++i) {
        for (int t = 1; t < kThreads; ++t)
            EXPECT_EQ(seen[t][i], seen[0][i]) << "every reader sees the one published text";
        EXPECT_EQ(*seen[0][i], PropertyTreeScalar(i * 0.1).toString());
    }

    // Copies and moves keep the number; its text follows or is made again.
    const PropertyTreeScalar original(0.1);
    (void)original.toString();
    PropertyTreeScalar copy(original);
    PropertyTreeScalar moved(std::move(copy));
    EXPECT_EQ(moved, original);
    EXPECT_EQ(moved.toString(), "0.1");
    EXPECT_STREQ(PropertyTreeScalar(false).toCString(), "false");
}

// ---------------------------------------------------------------------------------------
// The block a thread keeps

// A map of count keys in one block of its own size, as a saved record's.
PropertyTree RecordOf(int count)
{
    // Keys key0..key{count-1} with values 0..count-1, reserved in advance so that no growth
    // happens while filling.
    PropertyTree tree;
    PropertyTree::Map& map = tree.convertToMap();
    map.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        map.emplace("key" + std::to_string(i), PropertyTree(PropertyTreeScalar(i)));
    return tree;
}

// Runs body on a thread of its own, which starts keeping nothing.
void OnNewThread(const std::function<void()>& body)
{
    // Joining waits for thread-local destructors too, so what the thread kept is freed before the
    // leak check that follows.
    std::thread(body).join();
}

// Half-open range [block, block + bytes); std::less<> orders pointers into unrelated blocks. A
// null block with zero bytes contains nothing.
bool Inside(const void* address, const PropertyTreeBlocks::Kept& kept)
{
    const auto* begin = static_cast<const char*>(kept.block);
    return !std::less<>()(address, begin) && std::less<>()(address, begin + kept.bytes);
}

void ExpectNoLeaks(const char* what)
{
#ifdef __SANITIZE_ADDRESS__
    // A nonzero result means leaks were found; in a build without the sanitizer nothing is
    // checked.
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << what;
#else
    static_cast<void>(what);
#endif
}

TEST(PropertyTreeBlocks, AThreadKeepsTheHighestBlockOfWhatItFreed)
{
    // Whatever order the maps go in, the one kept is the highest; every other block, and every
    // block kept before a higher one came, goes back to the allocator (the sanitised build
    // sees one that does not as a leak).
    struct Case
    {
        const char* name;
        std::function<void(std::vector<std::size_t>&)> order;
    };
    const Case cases[] = {
        {"in_order", [](std::vector<std::size_t>&) {}},
        {"reversed", [](std::vector<std::size_t>& order) { std::reverse(order.begin(), order.end()); }},
        {"shuffled", [](std::vector<std::size_t>& order) { std::shuffle(order.begin(), order.end(), std::mt19937(7)); }},
    };
    for (const Case& c : cases) {
        OnNewThread([&c] {
            constexpr std::size_t kMaps = 300;
            std::vector<PropertyTree> maps;
            const void* highest = nullptr;
            for (std::size_t i = 0; i < kMaps; ++i) {
                // 300 maps whose sizes cycle from 1 to 12, so the blocks vary in size as well as
                // place.
                maps.push_back(RecordOf(static_cast<int>(1 + i % 12)));
                // The first entry's address stands for where its map's block lies.
                const void* entry = &*maps.back().getMap().begin();
                if (highest == nullptr || std::less<>()(highest, entry))
                    highest = entry;
            }
            std::vector<std::size_t> order(kMaps);
            for (std::size_t i = 0; i < kMaps; ++i)
                order[i] = i;
            c.order(order);
            for (const std::size_t i : order) {
                maps[i] = PropertyTree();
                // Once any tree has been freed, the thread must be keeping some block.
                ASSERT_NE(PropertyTreeBlocks::KeptByThisThread().block, nullptr) << c.name;
            }
            EXPECT_TRUE(Inside(highest, PropertyTreeBlocks::KeptByThisThread())) << c.name;
        });
        ExpectNoLeaks(c.name);
    }
}

TEST(PropertyTreeBlocks, ALowerBlockDoesNotReplaceTheKeptOne)
{
    OnNewThread([] {
        std::vector<PropertyTree> maps;
        for (int i = 0; i < 50; ++i)
            maps.push_back(RecordOf(8));
        // Sorted by block address, so back() holds the highest block and front() the lowest.
        std::sort(maps.begin(), maps.end(), [](const PropertyTree& a, const PropertyTree& b) {
            return std::less<>()(&*a.getMap().begin(), &*b.getMap().begin());
        });
        maps.back() = PropertyTree();
        const PropertyTreeBlocks::Kept kept = PropertyTreeBlocks::KeptByThisThread();
        ASSERT_NE(kept.block, nullptr);
        maps.front() = PropertyTree();
        // Freeing the lower block must leave both the kept address and the kept size unchanged.
        EXPECT_EQ(PropertyTreeBlocks::KeptByThisThread().block, kept.block);
        EXPECT_EQ(PropertyTreeBlocks::KeptByThisThread().bytes, kept.bytes);
    });
    ExpectNoLeaks("the lower block was freed");
}

TEST(PropertyTreeBlocks, ATreeFreedOnAnotherThreadIsKeptThere)
{
    PropertyTree made;
    OnNewThread([&made] {
        // Assigning over a null tree frees no block, so the making thread keeps nothing.
        made = RecordOf(18);
        EXPECT_EQ(PropertyTreeBlocks::KeptByThisThread().block, nullptr);
    });
    // Read on the main thread, between the two threads, so the second can look for it in what it
    // keeps.
    const void* entry = &*made.getMap().begin();
    OnNewThread([&made, entry] {
        made = PropertyTree();
        EXPECT_TRUE(Inside(entry, PropertyTreeBlocks::KeptByThisThread())) << "the freeing thread keeps it";
    });
    ExpectNoLeaks("each thread's kept block was freed when it ended");
}

TEST(PropertyTreeBlocks, WhatAThreadKeptIsFreedWhenItEnds)
{
    OnNewThread([] {
        // Made before the thread kept anything, this tree is freed after what it kept: its
        // block goes back to the allocator rather than being kept by a thread that is ending.
        thread_local PropertyTree freedLast = RecordOf(6);
        // The temporary is freed at the end of this statement, so the thread keeps its block from
        // here on.
        static_cast<void>(RecordOf(18));
        EXPECT_NE(PropertyTreeBlocks::KeptByThisThread().block, nullptr);
        // freedLast must still be whole, its six entries untouched by the keeping.
        EXPECT_EQ(freedLast.getMap().size(), 6U);
    });
    ExpectNoLeaks("the ended thread's blocks were freed");
}

#ifdef __SANITIZE_ADDRESS__
TEST(PropertyTreeBlocksDeathTest, TheKeptBlockIsStillSeenAsFreedMemory)
{
    // The kept block is poisoned, so the sanitised build reports reading a freed map's entry
    // there as it does elsewhere.
    const auto readKeptEntry = [] {
        const PropertyTree* value = nullptr;
        {
            PropertyTree tree = RecordOf(8);
            value = &tree.getMap().at("key3");
        }
        if (!Inside(value, PropertyTreeBlocks::KeptByThisThread()))
            std::abort(); // not kept: this test would prove nothing
        // Printing the value makes the read happen; if the entry sits in the poisoned kept block,
        // the sanitizer stops the process with the expected report.
        std::fprintf(stderr, "%d\n", value->isNull() ? 1 : 0);
    };
    EXPECT_DEATH(readKeptEntry(), "AddressSanitizer: use-after-poison");
}
#endif

TEST(TarselException, CarriesDescriptionAndCallStack)
{
    try {
        TARSEL_THROW("broken");
        FAIL();
    } catch (const Tarsel::Exception& e) {
        // what() gives the text passed to TARSEL_THROW, and a default-constructed exception gives
        // its type name.
        EXPECT_STREQ(e.what(), "broken");
        // The throw attaches a call stack as error info, and it must hold something.
        ASSERT_NE(boost::get_error_info<Tarsel::TagCallStack>(e), nullptr);
        EXPECT_FALSE(boost::get_error_info<Tarsel::TagCallStack>(e)->empty());
    }
    EXPECT_STREQ(Tarsel::Exception().what(), "Tarsel::Exception");
}

TEST(TarselException, ThrowLocationIsRelativeToTheRepository)
{
    try {
        TARSEL_THROW("broken");
        FAIL();
    } catch (const Tarsel::Exception& e) {
        const char* const* file = boost::get_error_info<boost::throw_file>(e);
        ASSERT_NE(file, nullptr);
        // The file recorded at the throw must be this file's path from the repository root, not an
        // absolute one.
        EXPECT_STREQ(*file, "Platform/TarselFoundation/tests/PropertyTreeTests.cpp");
    }
}

} // namespace
