#include "PropertyTree.h"
#include "Tarsel/Exception.h"

#include <gtest/gtest.h>

#include <boost/exception/get_error_info.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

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
    EXPECT_THROW(PropertyTreeScalar(std::nan("")).toInt(), std::out_of_range);
    EXPECT_THROW(PropertyTreeScalar(1e19).toInt(), std::out_of_range);
    EXPECT_THROW(PropertyTreeScalar(-1e19).toInt(), std::out_of_range);
    EXPECT_THROW(PropertyTreeScalar("4x").toInt(), std::invalid_argument);
    EXPECT_THROW(PropertyTreeScalar("").toDouble(), std::invalid_argument);
    EXPECT_THROW(PropertyTreeScalar("99999999999999999999").toInt(), std::out_of_range);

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
    tree.convertToMap();
    EXPECT_TRUE(tree.contains("a"));
    EXPECT_THROW(tree.getList(), std::runtime_error);
    EXPECT_THROW(tree.getScalar(), std::runtime_error);

    PropertyTree scalar(PropertyTreeScalar("s"));
    EXPECT_FALSE(scalar.contains("s"));
    EXPECT_THROW(scalar.getMap(), std::runtime_error);
    scalar["k"] = PropertyTree(PropertyTreeScalar(2));
    EXPECT_TRUE(scalar.isMap());

    PropertyTree list;
    list.append(PropertyTree());
    list.append(tree);
    ASSERT_TRUE(list.isList());
    EXPECT_EQ(list.getList().size(), 2u);
    EXPECT_TRUE(list.getList()[0].isNull());

    tree["a"] = PropertyTree();
    EXPECT_TRUE(tree["a"].isNull());

    PropertyTree copy = list;
    copy.getList()[1]["a"] = PropertyTree(PropertyTreeScalar(5));
    EXPECT_NE(copy, list);
}

TEST(PropertyTree, KeysAreOrderedByteWiseAsUnsignedBytes)
{
    // Written out of order; a high byte sorts after every ASCII one and a prefix before its extensions.
    const std::vector<std::string> sorted = {"", "B", "a", "ab", "abc", "b", "\xc3\xa9", "\xff"};
    PropertyTree tree;
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
        tree[*it] = PropertyTree(PropertyTreeScalar(*it));

    std::vector<std::string> keys;
    for (const auto& entry : tree.getMap())
        keys.push_back(entry.first);
    EXPECT_EQ(keys, sorted);
    for (const std::string& key : sorted)
        EXPECT_EQ(tree[key].getScalar().toString(), key);
    EXPECT_FALSE(tree.contains("abcd"));
    EXPECT_FALSE(tree.contains("A"));
}

TEST(TarselException, CarriesDescriptionAndCallStack)
{
    try {
        TARSEL_THROW("broken");
        FAIL();
    } catch (const Tarsel::Exception& e) {
        EXPECT_STREQ(e.what(), "broken");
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
        EXPECT_STREQ(*file, "Platform/TarselFoundation/tests/PropertyTreeTests.cpp");
    }
}

} // namespace
