/*
 * Tests the static list helpers of IEffectSettings (Equal, Find, ToConstList), together with
 * MaxIndex, Const::CorePixelFormats and ROI::Unite. SpyAcid adds one to a static counter each time
 * its typed operator== runs. The Equal test resets that counter before every row, so it can check
 * whether two entries were settled by pointer identity or null checks, or needed a value
 * comparison. Each table-driven test tags its failures with the row name.
 */
#include "AcidSettings.h"
#include "Const.h"
#include "EffectSettingsSimple.h"
#include "EmptySettings.h"

#include <gtest/gtest.h>

using namespace PhotoCore;

namespace {

// Counts its typed comparisons, to show which pairs were compared at all.
class SpyAcid : public EffectSettingsOneInputReflection<Proc::SettingsEffectAcid, SpyAcid>
{
public:
    // The radius goes into the wrapped record through Record, so SpyAcid(1) and SpyAcid(2) compare
    // unequal by value.
    explicit SpyAcid(std::int32_t radius = 0)
        : EffectSettingsOneInputReflection(Record(radius))
    {
    }
    SpyAcid(const SpyAcid&) = default;
    SpyAcid& operator=(const SpyAcid&) = default;

    // Counts the call and then defers to the reflection comparison. The using declaration below
    // keeps the base class's other operator== overloads visible, because declaring this overload
    // would otherwise hide them.
    bool operator==(const SpyAcid& other) const override
    {
        ++s_comparisons;
        return EffectSettingsOneInputReflection::operator==(other);
    }
    using EffectSettingsImpl::operator==;

    // Shared by all SpyAcid objects and never reset on its own, so every case must zero it first.
    inline static int s_comparisons = 0;

private:
    static Proc::SettingsEffectAcid Record(std::int32_t radius)
    {
        Proc::SettingsEffectAcid record;
        record.SetRadius(radius);
        return record;
    }
};

using ConstList = std::vector<std::shared_ptr<const IEffectSettings>>;

// Rows where the entries are null, the same pointer or of different lengths expect zero
// comparisons. "order_matters" compares a with b first, finds radius 1 against 2 and stops after
// that one call. "stops_at_first_difference" stops at the b/a pair for the same reason.
TEST(ListHelpers, EqualComparesInOrderAndSkipsIdenticalPointers)
{
    const auto a = std::make_shared<SpyAcid>(1);
    const auto a2 = std::make_shared<SpyAcid>(1);
    const auto b = std::make_shared<SpyAcid>(2);
    struct Case
    {
        const char* name;
        ConstList x;
        ConstList y;
        bool equal;
        int comparisons;
    };
    const Case cases[] = {
        {"both_empty", {}, {}, true, 0},
        {"lengths_differ", {}, {a}, false, 0},
        {"both_null", {nullptr}, {nullptr}, true, 0},
        {"null_left", {nullptr}, {a}, false, 0},
        {"null_right", {a}, {nullptr}, false, 0},
        {"same_pointers_need_no_comparison", {a, b}, {a, b}, true, 0},
        {"equal_values", {a}, {a2}, true, 1},
        {"order_matters", {a, b}, {b, a}, false, 1},
        {"stops_at_first_difference", {b, a}, {a, a2}, false, 1},
    };
    for (const Case& c : cases) {
        // Without this reset, counts from earlier rows would add into this row's expected number.
        SpyAcid::s_comparisons = 0;
        EXPECT_EQ(IEffectSettings::Equal(c.x, c.y), c.equal) << c.name;
        EXPECT_EQ(SpyAcid::s_comparisons, c.comparisons) << c.name;
    }
}

TEST(ListHelpers, FindMatchesTheRecordClassIdExactly)
{
    const auto first = std::make_shared<SpyAcid>(1);
    const auto second = std::make_shared<SpyAcid>(2);
    const auto empty = EmptySettings::CreateBase();
    // A wrapper answers its record's class id.
    const auto wrapped = EffectSettingsSimple::Create(std::make_shared<Proc::SettingsEffectEmpty>());
    // The list starts with a null entry and then a non-acid entry, so Find has to pass over both.
    // Two acids follow, so the result shows that the first match is returned, not the last.
    const ConstList list = {nullptr, empty, first, second};

    EXPECT_EQ(IEffectSettings::Find(ConstList{}, "EFFECT_ACID"), nullptr);
    EXPECT_EQ(IEffectSettings::Find(list, "EFFECT_ACID"), first);
    // Matching is exact: a different letter case or a trailing space finds nothing.
    EXPECT_EQ(IEffectSettings::Find(list, "effect_acid"), nullptr);
    EXPECT_EQ(IEffectSettings::Find(list, "EFFECT_ACID "), nullptr);
    // The wrapper holds an empty-effect record, so it is found under that record's class id and
    // comes before the real EmptySettings.
    EXPECT_EQ(IEffectSettings::Find(ConstList{wrapped, empty}, "EFFECT_EMPTY"), wrapped);

    // The list is destroyed at the end of the block. A use count of 1 then shows that the returned
    // pointer shares ownership of the entry and keeps it alive.
    std::shared_ptr<IEffectSettings> found;
    {
        const std::vector<std::shared_ptr<IEffectSettings>> mutableList = {EmptySettings::CreateBase()};
        found = IEffectSettings::Find(mutableList, "EFFECT_EMPTY");
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found.use_count(), 1);
}

TEST(ListHelpers, ToConstListKeepsEntriesAndOrder)
{
    const std::shared_ptr<IEffectSettings> a = std::make_shared<SpyAcid>(1);
    const std::shared_ptr<IEffectSettings> b = EmptySettings::CreateBase();
    // A null entry is kept in its place. After the conversion, a is owned by a itself and by the
    // list entry, which gives the use count of 2.
    const ConstList list = IEffectSettings::ToConstList({a, nullptr, b});
    EXPECT_EQ(list, (ConstList{a, nullptr, b}));
    EXPECT_EQ(a.use_count(), 2);
    EXPECT_TRUE(IEffectSettings::ToConstList({}).empty());
}

TEST(Const, MaxIndexTreatsNoValueAsNone)
{
    // NO_VALUE stands for no index, so MaxIndex returns the other argument and gives none only
    // when both are none.
    const unsigned int none = Const::NO_VALUE;
    struct Case
    {
        unsigned int first, second, expected;
    };
    const Case cases[] = {{none, 3, 3}, {3, none, 3}, {none, none, none}, {2, 7, 7}, {7, 2, 7}};
    for (const Case& c : cases)
        EXPECT_EQ(MaxIndex(c.first, c.second), c.expected) << c.first << ", " << c.second;
    // The expected formats and their order are pinned exactly.
    EXPECT_EQ(Const::CorePixelFormats, (std::vector<Proc::PixFmt>{Proc::PIX_FMT_RGB24, Proc::PIX_FMT_BGRA, Proc::PIX_FMT_BGR0}));
}

TEST(Const, RoiUnite)
{
    struct Case
    {
        const char* name;
        ROI a, b, expected;
    };
    // The result is the bounding box. In "overlapping", x runs 0–10 and 5–15 and y runs 0–10 and
    // −5–5, which gives (0, −5, 15, 15). A zero-size rectangle still widens the box to its corner.
    // In the last row, 10 + 2147483647 wraps to −2147483639.
    const Case cases[] = {
        {"overlapping", {0, 0, 10, 10}, {5, -5, 10, 10}, {0, -5, 15, 15}},
        {"empty_corner_still_widens", {0, 0, 10, 10}, {20, 20, 0, 0}, {0, 0, 20, 20}},
        {"contained", {0, 0, 10, 10}, {2, 2, 3, 3}, {0, 0, 10, 10}},
        {"overflow_wraps_without_ub", {0, 0, 2147483647, 1}, {10, 0, 2147483647, 1}, {0, 0, -2147483639, 1}},
    };
    for (const Case& c : cases) {
        // A copy is used because Unite changes the ROI it is called on and returns the result.
        ROI united = c.a;
        EXPECT_EQ(united.Unite(c.b), c.expected) << c.name;
    }
}

} // namespace
