// The effect fuzz target's seeds and found inputs, and the byte form it reads trees from.

#include "EffectFuzzTarget.h"
#include "FuzzReplay.h"
#include "TreeBuilders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using TestTrees::List;
using TestTrees::Map;
using TestTrees::Value;

// Feeds test bytes to the same decoder the fuzz target uses.
PropertyTree Decoded(const std::string& bytes)
{
    return FuzzTree::Decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// Each registered class's default seed, and its every-key seed where one exists, must re-encode
// byte for byte and round-trip.
TEST(EffectFuzzSeeds, EveryClassDefaultRoundTrips)
{
    Fuzz::ExpectSeedsRoundTrip(Fuzz::EffectSeeds(), Fuzz::Effect);
}

// Inputs in the found-inputs folder's effect subfolder may be refused but must never give a
// mismatch. A missing folder holds no inputs.
TEST(EffectFuzzSeeds, FoundInputsHold)
{
    Fuzz::ExpectFoundInputsHold(KALEON_FUZZ_FOUND "/effect", Fuzz::Effect);
}

TEST(FuzzTree, EncodesEveryKindExactly)
{
    // Covers the integer width boundaries (127 and -128 fit one byte, 128 needs two), the int64
    // extremes, a 40-byte key, and a 300-byte text that needs the long text form.
    const PropertyTree tree =
        Map({{"bool", Value(true)},
             {"ints", List({Value(0), Value(-1), Value(127), Value(-128), Value(128),
                            Value(std::numeric_limits<std::int64_t>::min()), Value(std::numeric_limits<std::int64_t>::max())})},
             {"double", Value(-2.5)},
             {"nan", Value(std::nan(""))},
             {"short", Value("")},
             {std::string(40, 'k'), Value(std::string(300, 'v'))},
             {"null", PropertyTree()},
             {"nested", Map({{"list", List({})}})}});
    EXPECT_EQ(Decoded(FuzzTree::Encode(tree)), tree);
}

TEST(FuzzTree, EveryByteStringIsATree)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        PropertyTree expected;
    };
    // Each row traces through Reader. For example, 0x17 has kind 7 in its low three bits and
    // length 2 in bits 3-7, so only "xy" is read and the z is left over.
    const Case cases[] = {
        {"empty_input_is_null", "", PropertyTree()},
        {"short_integer_sign_extends", std::string("\x02\xFF", 2), Value(-1)},
        {"missing_integer_bytes_are_zero", std::string("\x0A\x01", 2), Value(1)},
        {"text_cut_short_at_the_end", std::string("\x04\x09" "ab", 4), Value("ab")},
        {"count_beyond_the_input_ends_the_list", std::string("\x05\x7F\x09", 3), List({Value(true)})},
        {"map_ended_inside_an_entry", std::string("\x06\x02\x01k", 4), Map({{"k", PropertyTree()}})},
        {"kind_seven_is_a_short_text", std::string("\x17xyz", 4), Value("xy")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decoded(c.bytes), c.expected) << c.name;
}

TEST(FuzzTree, ContainersBeyondTheDepthLimitReadAsNull)
{
    // The eight extra bytes leave input past the limit, so the null at the bottom comes from
    // kMaxDepth, not from the input running out.
    const std::string bytes(2 * FuzzTree::kMaxDepth + 8, '\x05'); // a tag and a count per level
    PropertyTree tree = Decoded(bytes);
    int depth = 0;
    // Follows the first element down; each list passed adds one level.
    while (tree.isList() && !tree.getList().empty()) {
        PropertyTree inner = std::move(tree.getList().front());
        tree = std::move(inner);
        ++depth;
    }
    EXPECT_EQ(depth, FuzzTree::kMaxDepth);
    EXPECT_TRUE(tree.isNull());
}

} // namespace
