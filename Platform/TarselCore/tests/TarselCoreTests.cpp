/*
 * Tests the fraction approximation, the child list of Property, and the string-backed byte
 * streams. It also tests how PropertySerializer maps JSON members and list elements onto a tree,
 * comparing whole trees as lists of path=value leaves.
 */
#include "Core/DataInputString.h"
#include "Core/DataOutputString.h"
#include "Core/Property.h"
#include "Core/PropertySerializer.h"
#include "Core/Ratio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(Ratio, BestApproximationWithinTheLimit)
{
    struct Case
    {
        const char* fault;
        double value;
        std::int64_t limit;
        const char* text;
    };
    // For pi the convergents run 3/1, 22/7, 333/106, 355/113. With limit 1000 the semiconvergent
    // 2818/897 loses to 355/113; with limit 100, 311/99 beats 22/7.
    const Case cases[] = {
        {"whole_number_keeps_denominator_one", 300.0, 1000, "300/1"},
        {"simple_fraction_is_exact", 0.5, 1000, "1/2"},
        {"sign_lands_on_numerator", -2.25, 1000, "-9/4"},
        {"zero_is_zero_over_one", 0.0, 1000, "0/1"},
        {"last_convergent_beats_semiconvergent", M_PI, 1000, "355/113"},
        {"semiconvergent_beats_last_convergent", M_PI, 100, "311/99"},
        {"limit_one_rounds_to_nearest", 2.6, 1, "3/1"},
        {"decimal_resolution_is_reduced", 72.5, 1000, "145/2"},
        {"tiny_value_rounds_to_zero", 1e-9, 1000, "0/1"},
    };
    // With limit 1, 2.6 walks 2/1 and 3/1 before 5/2 passes the limit. For 1e-9, the
    // semiconvergent 1/1000 lies farther away than 0/1, so 0/1 is kept.
    for (const Case& c : cases)
        EXPECT_EQ(Core::StringFromRatio(Core::RatioFromDoubleApprox(c.value, c.limit)), c.text) << c.fault;
}

TEST(Ratio, RejectsWhatNoRatioHolds)
{
    EXPECT_THROW(Core::RatioFromDoubleApprox(std::numeric_limits<double>::quiet_NaN(), 1000), std::out_of_range);
    EXPECT_THROW(Core::RatioFromDoubleApprox(std::numeric_limits<double>::infinity(), 1000), std::out_of_range);
    // 1e19 is past 2^63, so no int64 numerator holds it.
    EXPECT_THROW(Core::RatioFromDoubleApprox(1e19, 1000), std::out_of_range);
    EXPECT_THROW(Core::RatioFromDoubleApprox(1.0, 0), std::invalid_argument);
    // Large but representable: the numerator must not overflow on the way.
    EXPECT_EQ(Core::RatioFromDoubleApprox(1e18 + 0.0, 1000), Core::Ratio(1000000000000000000, 1));
}

TEST(Property, ChildrenKeepInsertionOrderAndUniqueNames)
{
    Core::Property root("root");
    root["b"].SetString("2");
    root["a"].SetString("1");
    // Setting an existing name again changes its value in place, so b stays first.
    root["b"].SetString("3");
    std::vector<std::string> names;
    for (const Core::Property& child : root)
        names.push_back(child.Name() + "=" + child.GetString());
    EXPECT_EQ(names, (std::vector<std::string>{"b=3", "a=1"}));
    EXPECT_TRUE(root.ChildExists("a"));
    // Names compare exactly, case included.
    EXPECT_FALSE(root.ChildExists("A"));

    const Core::Property& constRoot = root;
    EXPECT_THROW(constRoot["missing"], std::out_of_range);
    EXPECT_FALSE(root.ChildExists("missing")) << "a const lookup must not insert";
    // RemoveChild reports whether a child was there: true once, then false.
    EXPECT_TRUE(root.RemoveChild("b"));
    EXPECT_FALSE(root.RemoveChild("b"));
    EXPECT_EQ(root.ChildCount(), 1u);
}

TEST(DataString, BytesRoundTripIncludingNul)
{
    // An embedded NUL and a high byte must pass both ways unchanged.
    const std::string bytes("a\0b\xff", 4);
    std::string buffer = "head";
    Core::DataOutputString::Create(&buffer)->Write(bytes.data(), bytes.size());
    EXPECT_EQ(buffer, "head" + bytes) << "the output appends";

    auto input = Core::DataInputString::Create(&buffer);
    char out[16] = {};
    // Reading starts at the front of the whole buffer, including the part that was there before
    // the write.
    EXPECT_EQ(input->Read(out, 3), 3u);
    EXPECT_EQ(std::string(out, 3), "hea");
    EXPECT_EQ(input->Read(out, sizeof out), 5u) << "a short read only at the end";
    EXPECT_EQ(std::string(out, 5), "d" + bytes);
    // At the end, a read returns zero rather than throwing.
    EXPECT_EQ(input->Read(out, 1), 0u);

    EXPECT_THROW(Core::DataOutputString::Create(nullptr), std::invalid_argument);
    EXPECT_THROW(Core::DataInputString::Create(nullptr), std::invalid_argument);
}

// "path=value" for every leaf, depth first, so a whole tree compares as one list.
std::vector<std::string> Leaves(const Core::Property& property, const std::string& path = {})
{
    // A node with no children counts as a leaf and gives its value.
    if (property.ChildCount() == 0)
        return {path + "=" + property.GetString()};
    std::vector<std::string> leaves;
    for (const Core::Property& child : property) {
        for (std::string& leaf : Leaves(child, path + "/" + child.Name()))
            leaves.push_back(std::move(leaf));
    }
    return leaves;
}

// The tree is taken by value, so the caller's tree is left as it was and can seed several reads.
Core::Property ReadJson(const std::string& text, Core::Property property = Core::Property("data"), bool clear = true)
{
    Core::PropertySerializer::Deserialize(property, Core::DataInputString::Create(&text), clear);
    return property;
}

TEST(PropertySerializer, ReadsDocumentsIntoTheTree)
{
    struct Case
    {
        const char* fault;
        std::string json;
        std::vector<std::string> leaves;
    };
    // Members keep document order, not key order. A repeated member replaces the earlier subtree
    // whole, so only y survives under a.
    const Case cases[] = {
        {"members_keep_document_order", R"({"en_US":"Dark","de_DE":"Dunkel"})", {"/en_US=Dark", "/de_DE=Dunkel"}},
        {"list_elements_numbered_in_order",
         R"({"items":[{"name":"libraries","hash":"1A2B3C4D"},{"name":"textures","hash":"00000000"}]})",
         {"/items/0/name=libraries", "/items/0/hash=1A2B3C4D", "/items/1/name=textures", "/items/1/hash=00000000"}},
        {"scalars_become_text", R"({"n":12.5,"t":true,"z":null})", {"/n=12.5", "/t=true", "/z=null"}},
        {"escapes_become_utf8", R"({"ru_RU":"\u0422\u0451\u043c\u043d\u0430\u044f","q":"a\"b"})",
         {"/ru_RU=\xd0\xa2\xd1\x91\xd0\xbc\xd0\xbd\xd0\xb0\xd1\x8f", "/q=a\"b"}},
        {"repeated_member_keeps_last_whole", R"({"a":{"x":"1"},"a":{"y":"2"}})", {"/a/y=2"}},
        {"value_longer_than_one_read_block", "{\"long\":\"" + std::string(10000, 'x') + "\"}",
         {"/long=" + std::string(10000, 'x')}},
    };
    for (const Case& c : cases) {
        const Core::Property tree = ReadJson(c.json);
        EXPECT_EQ(tree.Name(), "data") << c.fault;
        EXPECT_EQ(Leaves(tree), c.leaves) << c.fault;
    }
}

TEST(PropertySerializer, ClearReplacesAndMergeKeepsOtherChildren)
{
    Core::Property old("root");
    old["kept"].SetString("1");
    old["b"]["deep"].SetString("2");
    // Clearing drops kept. Merging keeps it and replaces b's deep subtree with the string 3.
    EXPECT_EQ(Leaves(ReadJson(R"({"b":"3"})", old, true)), (std::vector<std::string>{"/b=3"}));
    EXPECT_EQ(Leaves(ReadJson(R"({"b":"3"})", old, false)), (std::vector<std::string>{"/kept=1", "/b=3"}))
        << "a merged member replaces the old subtree whole";
}

TEST(PropertySerializer, RejectsTextThatIsNotJson)
{
    // Empty, cut-off, malformed, trailing and non-JSON texts all end in std::runtime_error,
    // whether from the first-character check or from the parser.
    for (const char* text : {"", "{", R"({"a":})", R"({"a":"1"} trailing)", "not json"})
        EXPECT_THROW(ReadJson(text), std::runtime_error) << text;
    Core::Property property;
    // A null input is refused as an argument error before anything is read.
    EXPECT_THROW(Core::PropertySerializer::Deserialize(property, nullptr, true), std::invalid_argument);
}

} // namespace
