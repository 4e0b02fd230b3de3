/*
 * Tests FieldTable, which maps a record's members to property-tree keys, and the WriteFields and
 * ReadFields functions that walk it. The test records hold every value kind: integers of several
 * widths, floats, text, paths, colors, enums named through EnumNames, pixel formats, nested
 * records, vectors, sets and a getter/setter accessor. WriteOptions choose whether the tree is
 * cleared first and whether defaults are skipped; ReadOptions choose whether absent keys reset
 * members. Write, Read and Perturbed build trees and fully changed records, so round trips and
 * default rules compare whole records.
 */
#include "FieldTable.h"
#include "PixFmtNames.h"
#include "Proc/SettingsEffectShapeMask.h"
#include "TreeBuilders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <stdexcept>
#include <vector>

using namespace PhotoCore;
using TestTrees::List;
using TestTrees::Map;
using TestTrees::Value;

namespace {

// Explicit underlying values let WrittenScalars cast 42 into a value outside the name table.
enum class Mood : std::int32_t { Calm = 0, Happy = 1, Angry = 2 };

// Its own default differs from the value the outer record gives it, so the two-level
// default rule is observable.
struct Inner
{
    std::int32_t m_a = 1;
    double m_b = 2.0;

    bool operator==(const Inner& other) const { return m_a == other.m_a && m_b == other.m_b; }
};

// One member of every value kind the engine knows, except the effect pointers.
struct KindsRecord
{
    // Keys are the member names without the m_ prefix, as the written key list in
    // DefaultWritesNothingWithSkipAndEveryKeyWithout shows.
    std::uint8_t m_u8 = 7;
    std::int32_t m_i32 = -1;
    std::uint32_t m_u32 = 0xFFFFFFFF;
    std::int64_t m_i64 = -5;
    std::uint64_t m_u64 = 9;
    float m_f = 1.5f;
    double m_d = 0.25;
    bool m_flag = true;
    std::string m_text = "abc";
    ioPath m_path = ioPath("photos/a.jpg");
    Proc::Color m_color = Proc::Color::FromUnit(0xFF000000);
    Mood m_mood = Mood::Calm;
    Proc::PixFmt m_format = Proc::PIX_FMT_BGRA;
    // The outer default {5, 6.0} differs from Inner's own {1, 2.0}: an absent key resets to this
    // value, while an empty map resets to Inner's own.
    Inner m_inner{5, 6.0};
    std::vector<std::int32_t> m_ints{1, 2};
    std::vector<Inner> m_inners;
    std::set<Mood> m_moods;
    // The mask has no table entry of its own; only its X is reached, through the maskX accessor.
    Proc::SettingsEffectShapeMask m_mask;

    double GetMaskX() const { return m_mask.GetX(); }
    void SetMaskX(double x) { m_mask.SetX(x); }

    bool operator==(const KindsRecord& o) const
    {
        return m_u8 == o.m_u8 && m_i32 == o.m_i32 && m_u32 == o.m_u32 && m_i64 == o.m_i64 && m_u64 == o.m_u64
            && m_f == o.m_f && m_d == o.m_d && m_flag == o.m_flag && m_text == o.m_text && m_path == o.m_path
            && m_color == o.m_color && m_mood == o.m_mood && m_format == o.m_format && m_inner == o.m_inner
            && m_ints == o.m_ints && m_inners == o.m_inners && m_moods == o.m_moods && m_mask == o.m_mask;
    }
};

// Defaults to NaN, which compares unequal to itself; NanIsAlwaysWritten checks that such a member
// is saved even when defaults are skipped.
struct NanRecord
{
    double m_x = std::numeric_limits<double>::quiet_NaN();
};

// Holds a KindsRecord, which is written as a nested map under the key kinds.
struct OuterRecord
{
    KindsRecord m_kinds;
};

} // namespace

// A name missing from this table, or a map in place of a name, reads as Happy, the fallback, not
// as Calm, the member default.
template <>
struct PhotoCore::EnumNames<Mood>
{
    static constexpr std::array<EnumName<Mood>, 3> kTable{{
        {Mood::Calm, "Calm"},
        {Mood::Happy, "Happy"},
        {Mood::Angry, "Angry"},
    }};
    static constexpr Mood kFallback = Mood::Happy;
};

template <>
struct PhotoCore::FieldTable<Inner>
{
    // The keys come out as a and b, as the expected maps in the tests show.
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(Inner, m_a), KALEON_FIELD(Inner, m_b));
};

template <>
struct PhotoCore::FieldTable<KindsRecord>
{
    // The last entry is an accessor named maskX that goes through SetMaskX and GetMaskX instead of
    // a member pointer.
    static constexpr auto kEntries = std::make_tuple(
        KALEON_FIELD(KindsRecord, m_u8), KALEON_FIELD(KindsRecord, m_i32), KALEON_FIELD(KindsRecord, m_u32),
        KALEON_FIELD(KindsRecord, m_i64), KALEON_FIELD(KindsRecord, m_u64), KALEON_FIELD(KindsRecord, m_f),
        KALEON_FIELD(KindsRecord, m_d), KALEON_FIELD(KindsRecord, m_flag), KALEON_FIELD(KindsRecord, m_text),
        KALEON_FIELD(KindsRecord, m_path), KALEON_FIELD(KindsRecord, m_color), KALEON_FIELD(KindsRecord, m_mood),
        KALEON_FIELD(KindsRecord, m_format), KALEON_FIELD(KindsRecord, m_inner), KALEON_FIELD(KindsRecord, m_ints),
        KALEON_FIELD(KindsRecord, m_inners), KALEON_FIELD(KindsRecord, m_moods),
        MakeAccessor<KindsRecord>("maskX", &KindsRecord::SetMaskX, &KindsRecord::GetMaskX));
};

template <>
struct PhotoCore::FieldTable<NanRecord>
{
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(NanRecord, m_x));
};

template <>
struct PhotoCore::FieldTable<OuterRecord>
{
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(OuterRecord, m_kinds));
};

namespace {

// The first flag clears the tree before writing, and the second skips values equal to their
// defaults, as DefaultWritesNothing and WritingWithoutResetKeepsForeignKeys show.
const WriteOptions kSave{true, true};
const WriteOptions kAll{true, false};

PropertyTree Write(const KindsRecord& record, const WriteOptions& options = kSave)
{
    PropertyTree tree;
    WriteFields(record, tree, options);
    return tree;
}

// The record is taken by value, so each call reads into either a default record or a given
// starting one; with reset false, members whose keys are absent keep their values.
KindsRecord Read(const PropertyTree& tree, bool reset = true, KindsRecord record = {})
{
    ReadFields(record, tree.getMap(), ReadOptions{reset});
    return record;
}

// Gives every member a value unlike its default, including integer extremes, non-ASCII text and
// path, and a two-element nested list, so every kind is written and read back.
KindsRecord Perturbed()
{
    KindsRecord r;
    r.m_u8 = 200;
    r.m_i32 = -123456;
    r.m_u32 = 3000000000u;
    r.m_i64 = std::numeric_limits<std::int64_t>::min();
    r.m_u64 = std::numeric_limits<std::uint64_t>::max();
    r.m_f = 0.1f;
    r.m_d = -0.0625;
    r.m_flag = false;
    r.m_text = "Zoë";
    r.m_path = ioPath("фото/b.png");
    r.m_color = Proc::Color(0xff, 0x00, 0x00, 0x80);
    r.m_mood = Mood::Angry;
    r.m_format = Proc::PIX_FMT_0RGB;
    r.m_inner = Inner{1, 9.5};
    r.m_ints = {};
    r.m_inners = {Inner{}, Inner{3, 4.0}};
    r.m_moods = {Mood::Angry, Mood::Calm};
    r.SetMaskX(0.75);
    return r;
}

TEST(FieldTable, DefaultWritesNothingWithSkipAndEveryKeyWithout)
{
    EXPECT_EQ(Write(KindsRecord{}), Map({}));

    const PropertyTree all = Write(KindsRecord{}, kAll);
    std::vector<std::string> keys;
    // Iterating the map yields keys sorted by name, not in table order, which is why the expected
    // list is alphabetical.
    for (const auto& entry : all.getMap())
        keys.push_back(entry.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"color", "d", "f", "flag", "format", "i32", "i64", "inner", "inners",
                                              "ints", "maskX", "mood", "moods", "path", "text", "u32", "u64", "u8"}));
    // With defaults not skipped, the nested record is written in full, and color and format are
    // written as text.
    EXPECT_EQ(all["inner"], Map({{"a", Value(5)}, {"b", Value(6.0)}}));
    EXPECT_EQ(all["color"], Value("000000ff"));
    EXPECT_EQ(all["format"], Value("BGRA"));
}

TEST(FieldTable, EveryKindRoundTrips)
{
    const KindsRecord original = Perturbed();
    const PropertyTree tree = Write(original);
    // The tree is streamed into the failure message, so a mismatch shows what was written.
    EXPECT_EQ(Read(tree), original) << tree;
    // Only the values that differ are written: ints became an empty list, which differs.
    EXPECT_EQ(tree["ints"], List({}));
    // 3000000000 lies above the int32 range and is stored as a 64-bit integer. The set is written
    // in Mood order, Calm before Angry, whatever order it was filled in.
    EXPECT_EQ(tree["u32"], Value(std::int64_t{3000000000}));
    EXPECT_EQ(tree["moods"], List({Value("Calm"), Value("Angry")}));
    EXPECT_EQ(tree["path"], Value("фото/b.png"));
}

// With reset on, an empty tree restores every default; with reset off, it changes nothing.
TEST(FieldTable, ResetDecidesWhatAbsentKeysDo)
{
    const KindsRecord changed = Perturbed();
    EXPECT_EQ(Read(Map({}), true, changed), KindsRecord{});
    EXPECT_EQ(Read(Map({}), false, changed), changed);
}

TEST(FieldTable, WritingWithoutResetKeepsForeignKeys)
{
    PropertyTree tree = Map({{"foreign", Value(1)}, {"i32", Value(99)}});
    KindsRecord record;
    record.m_i32 = 4;
    // With the clearing flag off, keys the record does not own stay and its own keys are
    // overwritten, so i32 goes from 99 to 4.
    WriteFields(record, tree, WriteOptions{false, true});
    EXPECT_EQ(tree, Map({{"foreign", Value(1)}, {"i32", Value(4)}}));
}

TEST(FieldTable, NestedRecordUsesOuterDefaultWhenAbsentAndItsOwnInsideAMap)
{
    KindsRecord record = Perturbed();
    // An absent inner key gives the outer default {5, 6.0}, an empty map gives Inner's own {1,
    // 2.0}, and a map with only b takes a from Inner's own default.
    EXPECT_EQ(Read(Map({}), true, record).m_inner, (Inner{5, 6.0}));
    EXPECT_EQ(Read(Map({{"inner", Map({})}}), true, record).m_inner, (Inner{1, 2.0}));
    EXPECT_EQ(Read(Map({{"inner", Map({{"b", Value(7.0)}})}}), true, record).m_inner, (Inner{1, 7.0}));
    EXPECT_EQ(Read(Map({{"inner", Map({{"b", Value(7.0)}})}}), false, record).m_inner, (Inner{1, 7.0}));

    // Written only when it differs from the outer default; inside, against its own default.
    record = KindsRecord{};
    record.m_inner = Inner{1, 2.0};
    EXPECT_EQ(Write(record), Map({{"inner", Map({})}}));
    record.m_inner = Inner{1, 6.0};
    EXPECT_EQ(Write(record), Map({{"inner", Map({{"b", Value(6.0)}})}}));
    record.m_inner = Inner{5, 7.0};
    EXPECT_EQ(Write(record), Map({{"inner", Map({{"a", Value(5)}, {"b", Value(7.0)}})}}));
}

TEST(FieldTable, NestedRecordLiesInOneBlockOfItsWrittenKeys)
{
    // Grown key by key, a nested map would spread over blocks with room to spare, and loading
    // many nested records (a lasso's points) would read that much more memory.
    OuterRecord outer;
    outer.m_kinds = Perturbed();
    outer.m_kinds.m_text = KindsRecord{}.m_text;
    PropertyTree tree;
    WriteFields(outer, tree, kSave);
    const PropertyTree::Map& kinds = tree["kinds"].getMap();
    // 17 of the 18 table entries, because text was set back to its default and is skipped.
    ASSERT_EQ(kinds.size(), 17u) << "every field but the default text";

    std::vector<std::uintptr_t> places;
    for (const auto& entry : kinds)
        places.push_back(reinterpret_cast<std::uintptr_t>(&entry));
    const auto [first, last] = std::minmax_element(places.begin(), places.end());
    // (last - first) / sizeof(Entry) + 1 equals the count only if the 17 entries fill 17 adjacent
    // slots, offsets 0 through 16 entries.
    EXPECT_EQ((*last - *first) / sizeof(PropertyTree::Entry) + 1, kinds.size());
    EXPECT_EQ(Read(tree["kinds"]), outer.m_kinds);
}

TEST(FieldTable, ListsAndSetsReadOnlyFromLists)
{
    const KindsRecord changed = Perturbed();
    // A list or set member given a scalar or a map keeps its old value, even with reset on, rather
    // than being reset or cleared.
    const KindsRecord kept = Read(Map({{"ints", Value(3)}, {"inners", Map({})}, {"moods", Value("Calm")}}), true, changed);
    EXPECT_EQ(kept.m_ints, changed.m_ints);
    EXPECT_EQ(kept.m_inners, changed.m_inners);
    EXPECT_EQ(kept.m_moods, changed.m_moods);

    const KindsRecord read =
        Read(Map({{"ints", List({Value(4), Value(-3)})},
                  {"inners", List({Map({}), Map({{"a", Value(8)}})})},
                  {"moods", List({Value("Angry"), Value("Angry"), Map({}), Value("Nope")})}}));
    EXPECT_EQ(read.m_ints, (std::vector<std::int32_t>{4, -3}));
    // Each list element map is read against Inner's own default, so {} gives {1, 2.0} and {a: 8}
    // gives {8, 2.0}.
    EXPECT_EQ(read.m_inners, (std::vector<Inner>{Inner{1, 2.0}, Inner{8, 2.0}}));
    // Duplicates collapse; a map element and an unknown name give the fallback.
    EXPECT_EQ(read.m_moods, (std::set<Mood>{Mood::Happy, Mood::Angry}));
}

// NaN is the default here, yet saving with defaults skipped still writes it, and it reads back as
// a NaN double.
TEST(FieldTable, NanIsAlwaysWritten)
{
    PropertyTree tree;
    WriteFields(NanRecord{}, tree, kSave);
    ASSERT_TRUE(tree.contains("x"));
    EXPECT_TRUE(std::isnan(tree["x"].getScalar().toDouble()));
}

TEST(FieldTable, ConversionErrorsLeaveAndAccessorsSeeZeroFirst)
{
    KindsRecord record = Perturbed();
    EXPECT_THROW(ReadFields(record, Map({{"d", Value("not a number")}}).getMap(), ReadOptions{false}),
                 std::invalid_argument);
    // A failed conversion leaves a plain member as it was.
    EXPECT_EQ(record.m_d, Perturbed().m_d);

    EXPECT_THROW(ReadFields(record, Map({{"maskX", Value("x")}}).getMap(), ReadOptions{false}), std::invalid_argument);
    // The accessor member reads 0.0 afterwards, though Perturbed set it to 0.75.
    EXPECT_EQ(record.GetMaskX(), 0.0);

    // Entries before the failing one keep their new values.
    EXPECT_THROW(ReadFields(record, Map({{"u8", Value(1)}, {"i32", Map({})}}).getMap(), ReadOptions{false}),
                 std::runtime_error);
    // i32 sorts before u8 in the map, yet u8 is already 1 when i32 fails, so reading follows the
    // table's order, not the tree's.
    EXPECT_EQ(record.m_u8, 1);
}

struct ReadCase
{
    const char* name;
    PropertyTree tree;
    KindsRecord expected;
};

// Starts from defaults and applies one change, so each expected record differs from the default in
// one member.
KindsRecord With(void (*change)(KindsRecord&))
{
    KindsRecord r;
    change(r);
    return r;
}

TEST(FieldTable, ScalarConversions)
{
    const ReadCase cases[] = {
        {"int32_minus_one", Map({{"i32", Value(-1)}}), With([](KindsRecord& r) { r.m_i32 = -1; })},
        {"int32_truncates_2_pow_32", Map({{"i32", Value(std::int64_t{4294967296})}}), With([](KindsRecord& r) { r.m_i32 = 0; })},
        {"uint32_truncates_2_pow_32", Map({{"u32", Value(std::int64_t{4294967296})}}), With([](KindsRecord& r) { r.m_u32 = 0; })},
        {"uint8_keeps_low_bits", Map({{"u8", Value(300)}}), With([](KindsRecord& r) { r.m_u8 = 44; })},
        {"uint8_minus_one", Map({{"u8", Value(-1)}}), With([](KindsRecord& r) { r.m_u8 = 255; })},
        {"int32_from_double_truncates", Map({{"i32", Value(2.7)}}), With([](KindsRecord& r) { r.m_i32 = 2; })},
        {"double_from_int", Map({{"d", Value(3)}}), With([](KindsRecord& r) { r.m_d = 3.0; })},
        {"uint64_keeps_bits", Map({{"u64", Value(std::int64_t{-1})}}), With([](KindsRecord& r) { r.m_u64 = ~0ull; })},
        {"float_narrows", Map({{"f", Value(0.1)}}), With([](KindsRecord& r) { r.m_f = 0.1f; })},
        {"float_saturates", Map({{"f", Value(1e300)}}), With([](KindsRecord& r) { r.m_f = std::numeric_limits<float>::infinity(); })},
        {"bool_from_text", Map({{"flag", Value("false")}}), With([](KindsRecord& r) { r.m_flag = false; })},
        {"text_of_number", Map({{"text", Value(12)}}), With([](KindsRecord& r) { r.m_text = "12"; })},
        {"color_bytes_first_digit_first", Map({{"color", Value("ff000080")}}), With([](KindsRecord& r) { r.m_color = Proc::Color(0xff, 0, 0, 0x80); })},
        {"color_upper_case", Map({{"color", Value("FF000080")}}), With([](KindsRecord& r) { r.m_color = Proc::Color(0xff, 0, 0, 0x80); })},
        {"color_short_fills_from_last", Map({{"color", Value("ff")}}), With([](KindsRecord& r) { r.m_color = Proc::Color(0, 0, 0, 0xff); })},
        {"color_prefix_and_space", Map({{"color", Value("  0x1F")}}), With([](KindsRecord& r) { r.m_color = Proc::Color(0, 0, 0, 0x1f); })},
        {"color_stops_at_non_hex", Map({{"color", Value("12zz")}}), With([](KindsRecord& r) { r.m_color = Proc::Color(0, 0, 0, 0x12); })},
        {"color_negative_wraps_32_bits", Map({{"color", Value("-1")}}), With([](KindsRecord& r) { r.m_color = Proc::Color(0xff, 0xff, 0xff, 0xff); })},
        {"color_number_read_as_hex_text", Map({{"color", Value(10)}}), With([](KindsRecord& r) { r.m_color = Proc::Color(0, 0, 0, 0x10); })},
        {"enum_by_name", Map({{"mood", Value("Angry")}}), With([](KindsRecord& r) { r.m_mood = Mood::Angry; })},
        {"enum_unknown_name_falls_back", Map({{"mood", Value("angry")}}), With([](KindsRecord& r) { r.m_mood = Mood::Happy; })},
        {"enum_map_falls_back", Map({{"mood", Map({})}}), With([](KindsRecord& r) { r.m_mood = Mood::Happy; })},
        {"pixfmt_leading_underscore", Map({{"format", Value("_0BGR")}}), With([](KindsRecord& r) { r.m_format = Proc::PIX_FMT_0BGR; })},
        {"pixfmt_unknown_is_none", Map({{"format", Value("bgra")}}), With([](KindsRecord& r) { r.m_format = Proc::PIX_FMT_NONE; })},
    };
    // Reads into a default record with reset on, so only the named key can make a difference.
    for (const ReadCase& c : cases)
        EXPECT_EQ(Read(c.tree), c.expected) << c.name;
}

// A stored double reads as the float nearest to it; only a magnitude that rounds beyond the
// largest float becomes infinite.
TEST(FieldTable, FloatsNarrowToTheNearestFloatAtTheEdges)
{
    constexpr float kMax = std::numeric_limits<float>::max();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kTrueMin = std::numeric_limits<float>::denorm_min();
    // The largest float plus half its last step: at and above it round-to-nearest overflows.
    const double overflow = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    // Half the smallest denormal float: a tie that rounds to the even neighbour, zero.
    const double halfTrueMin = std::ldexp(1.0, -150);
    struct Case
    {
        const char* name;
        PropertyTree stored;
        float expected;
    };
    // Negative and text inputs show that the rounding works the same for either sign and however
    // the number is stored.
    const Case cases[] = {
        {"largest_float_stays", Value(static_cast<double>(kMax)), kMax},
        {"largest_float_printed_with_nine_digits", Value(3.4028235e+38), kMax},
        {"largest_float_as_text", Value("3.4028235e+38"), kMax},
        {"just_below_the_overflow_boundary", Value(std::nextafter(overflow, 0.0)), kMax},
        {"overflow_boundary_ties_to_even_infinity", Value(overflow), kInf},
        {"just_above_the_overflow_boundary", Value(std::nextafter(overflow, HUGE_VAL)), kInf},
        {"far_beyond_the_range", Value(1e39), kInf},
        {"largest_double", Value(std::numeric_limits<double>::max()), kInf},
        {"negative_largest_float_printed_with_nine_digits", Value(-3.4028235e+38), -kMax},
        {"negative_just_below_the_overflow_boundary", Value(-std::nextafter(overflow, 0.0)), -kMax},
        {"negative_overflow_boundary", Value(-overflow), -kInf},
        {"negative_far_beyond_the_range", Value(-1e39), -kInf},
        {"smallest_denormal_stays", Value(static_cast<double>(kTrueMin)), kTrueMin},
        {"negative_smallest_denormal_stays", Value(-static_cast<double>(kTrueMin)), -kTrueMin},
        {"half_the_smallest_denormal_ties_to_zero", Value(halfTrueMin), 0.0f},
        {"above_half_the_smallest_denormal_rounds_up", Value(std::nextafter(halfTrueMin, 1.0)), kTrueMin},
        {"double_denormal_keeps_its_sign", Value(-std::numeric_limits<double>::denorm_min()), -0.0f},
        {"infinity_stays", Value(std::numeric_limits<double>::infinity()), kInf},
        {"negative_infinity_stays", Value(-std::numeric_limits<double>::infinity()), -kInf},
        {"nan_stays", Value(std::numeric_limits<double>::quiet_NaN()), std::numeric_limits<float>::quiet_NaN()},
    };
    // signbit is checked as well because -0.0f == 0.0f, and only it tells the negative double
    // denormal case apart from +0.
    for (const Case& c : cases) {
        const float read = Read(Map({{"f", c.stored}})).m_f;
        // NaN never equals itself, so NaN cases check isnan instead of equality.
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(read)) << c.name << ": " << read;
            continue;
        }
        EXPECT_EQ(read, c.expected) << c.name;
        EXPECT_EQ(std::signbit(read), std::signbit(c.expected)) << c.name;
    }
}

// With defaults skipped, i32 and u32 of 0 are still written, because their defaults are -1 and the
// u32 maximum. Mood 42 and PixFmt 999 have no names and are written as empty text.
TEST(FieldTable, WrittenScalars)
{
    KindsRecord record;
    record.m_i32 = 0;
    record.m_u32 = 0;
    record.m_color = Proc::Color(0xff, 0, 0, 0x80);
    record.m_mood = static_cast<Mood>(42);
    record.m_format = static_cast<Proc::PixFmt>(999);
    const PropertyTree tree = Write(record);
    EXPECT_EQ(tree["color"], Value("ff000080"));
    EXPECT_EQ(tree["mood"], Value(""));
    EXPECT_EQ(tree["format"], Value(""));

    record.m_i32 = -1;
    record.m_u32 = 0xFFFFFFFF;
    const PropertyTree all = Write(record, kAll);
    EXPECT_EQ(all["i32"], Value(-1));
    EXPECT_EQ(all["u32"], Value(std::int64_t{4294967295}));
    // The u32 maximum is written as a positive value of Int kind, not as -1.
    EXPECT_EQ(all["u32"].getScalar().kind(), PropertyTreeScalar::Kind::Int);
}

// Bad color text throws with the listed messages and leaves the member unchanged; 1ffffffff needs
// more than 32 bits, so it is out of range rather than invalid.
TEST(FieldTable, ColorErrorsKeepTheMember)
{
    struct Case
    {
        const char* text;
        const char* message;
        bool outOfRange;
    };
    const Case cases[] = {
        {"zz", "invalid stoul argument", false},
        {"", "invalid stoul argument", false},
        {"-", "invalid stoul argument", false},
        {"1ffffffff", "stoul argument out of range", true},
        {"-1ffffffff", "stoul argument out of range", true},
    };
    for (const Case& c : cases) {
        KindsRecord record = Perturbed();
        try {
            ReadFields(record, Map({{"color", Value(c.text)}}).getMap(), ReadOptions{true});
            // Reached only when ReadFields returns without throwing.
            ADD_FAILURE() << c.text << " did not throw";
        } catch (const std::out_of_range& e) {
            EXPECT_TRUE(c.outOfRange) << c.text;
            EXPECT_STREQ(e.what(), c.message);
        } catch (const std::invalid_argument& e) {
            EXPECT_FALSE(c.outOfRange) << c.text;
            EXPECT_STREQ(e.what(), c.message);
        }
        // Runs after a throw and after a missed throw alike, so every case checks that Perturbed's
        // color survived.
        EXPECT_EQ(record.m_color, Perturbed().m_color) << c.text;
    }
}

// WriteEnumByName and ReadEnumByName also work for PixFmt. A list in place of a name reads as
// PIX_FMT_NONE, and the loop checks that every table name reads back to its own value.
TEST(PixFmtNames, ExportedReaderAndWriter)
{
    PropertyTree tree;
    WriteEnumByName(WriteOptions{}, Proc::PIX_FMT_YUVJ411P, tree);
    EXPECT_EQ(tree, Value("YUVJ411P"));
    Proc::PixFmt format = Proc::PIX_FMT_RGB24;
    ReadEnumByName(ReadOptions{}, Value("BGR565LE"), format);
    EXPECT_EQ(format, Proc::PIX_FMT_BGR565LE);
    ReadEnumByName(ReadOptions{}, List({}), format);
    EXPECT_EQ(format, Proc::PIX_FMT_NONE);

    // Every name reads back to its value.
    for (const auto& entry : EnumNames<Proc::PixFmt>::kTable)
        EXPECT_EQ(EnumFromName<Proc::PixFmt>(EnumToName(entry.value)), entry.value) << entry.name;
}

} // namespace
