/*
 * Checks that a blend initializer saves only its non-default fields, how it parses types, bytes
 * and colours when loading, and how it compares. It also checks that the provider's default record
 * is one shared object. Loaded starts every load from an initializer whose fields all differ from
 * the defaults, so an absent key shows up as a reset to the default.
 */
#include "CoreTestHelpers.h"
#include "Interfaces/IBlender.h"
#include "Interfaces/IBlenderSettingsProvider.h"
#include "TreeBuilders.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using CoreTest::Saved;
using PhotoCore::Blender::IBlender;
using PhotoCore::Blender::IBlenderSettingsProvider;
using TestTrees::List;
using TestTrees::Map;
using TestTrees::Value;

namespace {

using Initializer = IBlender::Initializer;

const Proc::Color kBlue(0x1F, 0x84, 0xCC, 0x78);

Initializer Loaded(const PropertyTree& tree)
{
    Initializer initializer(Initializer::InsertAlpha, kBlue, true);
    initializer.SetOpacity(1).SetRangeMin(2).SetRangeMax(3);
    initializer.Deserialize(tree);
    return initializer;
}

TEST(BlendInitializer, WritesOnlyWhatDiffersFromTheDefault)
{
    // A default initializer writes an empty map. The colour is written as eight lower-case hex
    // digits. Saving into a tree replaces it entirely, dropping the stale key.
    EXPECT_EQ(Saved(Initializer()), Map({}));
    Initializer initializer(Initializer::InsertAlpha, kBlue);
    initializer.SetOpacity(128);
    const PropertyTree expected =
        Map({{"type", Value("InsertAlpha")}, {"color", Value("1f84cc78")}, {"opacity", Value(128)}});
    EXPECT_EQ(Saved(initializer), expected);
    EXPECT_EQ(Saved(initializer, Map({{"stale", Value(1)}})), expected) << "the tree is replaced";

    EXPECT_EQ(Loaded(Map({})), Initializer()) << "absent keys restore the defaults";
    EXPECT_EQ(Loaded(expected), initializer);
    initializer.SetRangeMin(9).SetRangeMax(8).SetHonestAlpha(true);
    EXPECT_EQ(Loaded(Saved(initializer)), initializer);
}

TEST(BlendInitializer, ReadsTypesBytesAndColoursAsStored)
{
    struct Case
    {
        const char* fault;
        PropertyTree tree;
        Initializer expected;
    };
    const auto with = [](auto change) {
        Initializer initializer;
        change(initializer);
        return initializer;
    };
    // Type names must match exactly; an unknown, empty or non-scalar type reads as the default
    // MaskIndexed. Bytes keep their low eight bits, so 300 reads as 44 and -1 as 255, which this
    // expectation treats as the default opacity. The two-digit colour "ff" lands in the last
    // channel and gives the default colour (0, 0, 0, 0xFF).
    const Case cases[] = {
        {"type_by_exact_name", Map({{"type", Value("MaskFrame")}}), Initializer(Initializer::MaskFrame)},
        {"type_name_is_case_sensitive", Map({{"type", Value("maskframe")}}), Initializer()},
        {"empty_type_is_indexed", Map({{"type", Value("")}}), Initializer()},
        {"type_that_is_no_scalar_is_indexed", Map({{"type", Map({})}}), Initializer()},
        {"byte_keeps_low_bits", Map({{"rangeMin", Value(300)}}), with([](Initializer& i) { i.SetRangeMin(44); })},
        {"negative_byte_wraps", Map({{"opacity", Value(-1)}, {"rangeMax", Value(0)}}),
         with([](Initializer& i) { i.SetRangeMax(0); })},
        {"upper_case_colour", Map({{"color", Value("1F84CC78")}}), Initializer(Initializer::MaskIndexed, kBlue)},
        {"short_colour_is_right_aligned", Map({{"color", Value("ff")}}), Initializer()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Loaded(c.tree), c.expected) << c.fault;

    Initializer unnamed;
    // A type value with no name saves as an empty string, and that loads back as MaskIndexed.
    unnamed.m_type = static_cast<Initializer::MaskType>(7);
    EXPECT_EQ(Saved(unnamed), Map({{"type", Value("")}}));
    EXPECT_EQ(Loaded(Saved(unnamed)).m_type, Initializer::MaskIndexed);
}

TEST(BlendInitializer, BadColourTextsThrowTheExactTexts)
{
    Initializer initializer;
    try {
        // Fields are read in order, so the type is already MaskFrame when the colour text fails to
        // parse. Nine hex digits need more than 32 bits and throw out of range.
        initializer.Deserialize(Map({{"type", Value("MaskFrame")}, {"color", Value("xyz")}}));
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "invalid stoul argument");
    }
    EXPECT_EQ(initializer.m_type, Initializer::MaskFrame) << "fields before the colour are read";
    try {
        initializer.Deserialize(Map({{"color", Value("100000000")}}));
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "stoul argument out of range");
    }
}

TEST(BlendInitializer, EqualityComparesEveryField)
{
    const Initializer base;
    // Spells out the defaults: MaskIndexed, colour (0, 0, 0, 0xFF) and honest alpha off. The
    // setters return the initializer, so they chain.
    EXPECT_EQ(base, Initializer(Initializer::MaskIndexed, Proc::Color(0, 0, 0, 0xFF), false));
    const Initializer copy = base;
    EXPECT_EQ(copy, base);
    EXPECT_NE(Initializer(base).SetHonestAlpha(true), base);
    EXPECT_NE(Initializer(base).SetRangeMax(254), base);
}

TEST(BlendSettingsProvider, DefaultRecordIsSharedAndFixed)
{
    struct Plain : IBlenderSettingsProvider
    {
    };
    const Plain a;
    const Plain b;
    // Two separate providers return the same address, so the default record is one shared object.
    EXPECT_EQ(&a.GetBlenderInitializer(), &b.GetBlenderInitializer());
    EXPECT_EQ(a.GetBlenderInitializer(), Initializer(Initializer::MaskFrame, kBlue));
}

} // namespace
