/*
 * Tests the effects list and its parts. It covers the fields EffectsSettingsPackage writes and
 * compares, StatisticSettings' values and independent copies, and, for EffectsSettings, save and
 * load, the reset flags, absent, null and unknown keys, the copy and assignment rules for its
 * flags, and equality. MaskBlender, Package and ListOf build the inputs. The table tests label
 * each row with a fault string that is streamed into every failing expectation.
 */
#include "AcidSettings.h"
#include "CoreTestHelpers.h"
#include "CutSettings.h"
#include "EffectsPackageWithBrushSettings.h"
#include "EffectsSettings.h"
#include "EmptySettings.h"
#include "Tarsel/Exception.h"
#include "TreeBuilders.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace PhotoCore;
using namespace CoreTest;
using TestTrees::List;
using TestTrees::Map;
using TestTrees::Value;

namespace {

// The blender's foreground holds a single effect, an EmptySettings or Acid(3); the reset table
// expects a reset at strength 255, or at any strength when that effect is empty.
std::shared_ptr<IEffectSettings> MaskBlender(int strength, bool emptyEffects)
{
    SettingsEffectMaskBlender record;
    record.SetBlendingStrength(strength);
    record.SetForegroundEffects({emptyEffects ? EmptySettings::CreateBase() : Acid(3)});
    return EffectsPackageWithBrushSettings::Create(record);
}

// ---------------------------------------------------------------------------------------
// Package

EffectsSettingsPackage Package(const std::string& name, std::uint32_t index)
{
    EffectsSettingsPackage package;
    package.SetPackageName(name);
    package.SetPackageIndex(index);
    return package;
}

TEST(EffectsSettingsPackage, WritesNonDefaultFieldsAndResetsAbsentOnes)
{
    // Saving clears the target tree first, so the stale key is gone and a default package writes
    // an empty map.
    EXPECT_EQ(Saved(EffectsSettingsPackage(), Map({{"stale", Value(1)}})), Map({}));
    // Only non-default fields are written: a package index of 7 and an empty name give the single
    // key packageIndex.
    EXPECT_EQ(Saved(Package("", 7)), Map({{"packageIndex", Value(7)}}));

    EffectsSettingsPackage topBit;
    // 0xFFFFFFFE is 4294967294; it must be written as that unsigned value, not as -2.
    topBit.SetEffectIndex(0xFFFFFFFE);
    const PropertyTree tree = Saved(topBit);
    EXPECT_EQ(tree, Map({{"effectIndex", Value(4294967294)}})) << "unsigned indices are never written negative";

    // The package is preloaded with non-default fields and then reads a tree that holds only
    // effectIndex. Each absent key falls back to its default: empty names, indices of 0xFFFFFFFF,
    // blend source 0. The current tool is left as it was.
    EffectsSettingsPackage loaded = Package("p", 1);
    loaded.SetPresetName("preset");
    loaded.SetCurrentTool(IToolsId::TEXT);
    loaded.Deserialize(tree);
    EXPECT_EQ(loaded.GetEffectIndex(), 0xFFFFFFFEu);
    EXPECT_EQ(loaded.GetPackageName(), "");
    EXPECT_EQ(loaded.GetPresetName(), "") << "an absent key restores the default";
    EXPECT_EQ(loaded.GetPackageIndex(), 0xFFFFFFFFu);
    EXPECT_EQ(loaded.GetPresetGroupIndex(), 0xFFFFFFFFu);
    EXPECT_EQ(loaded.GetBlendSource(), 0);
    EXPECT_EQ(loaded.GetCurrentToolID(), IToolsId::TEXT) << "the tool is neither read nor written";
}

TEST(EffectsSettingsPackage, ComparesTheSevenFieldsOnly)
{
    EffectsSettingsPackage withTool = Package("p", 1);
    withTool.SetCurrentTool(IToolsId::RETOUCH);
    // The current tool is left out of equality, yet copies still carry it.
    EXPECT_TRUE(withTool == Package("p", 1));
    EXPECT_EQ(EffectsSettingsPackage(withTool).GetCurrentToolID(), IToolsId::RETOUCH) << "copies carry the tool";
    EffectsSettingsPackage blend = Package("p", 1);
    blend.SetBlendSource(2);
    EXPECT_FALSE(blend == Package("p", 1));
    // Against a different ISerializable class, equality returns false instead of throwing.
    EXPECT_FALSE(Package("p", 1) == static_cast<const PhotoUtil::ISerializable&>(EffectsSettings()));
}

// ---------------------------------------------------------------------------------------
// Statistics

TEST(StatisticSettings, HoldsItsValuesAndCopiesIndependently)
{
    StatisticSettings stats;
    EXPECT_TRUE(stats.GetName().empty());
    EXPECT_FALSE(stats.IsTrackOnce());
    EXPECT_TRUE(stats.NeedSendByCore());

    // Booleans are stored as "YES" or "NO", and a later value replaces an earlier one: "z" ends as
    // "NO".
    stats.AddSetting("z", true);
    stats.AddSetting("a", false);
    stats.AddSetting("z", false);
    stats.AddSetting("m", "text");
    EXPECT_EQ(stats.GetSettings(), (StatisticSettings::Settings{{"a", "NO"}, {"m", "text"}, {"z", "NO"}}));
    // SetSettings replaces the whole map, dropping a, m and z.
    stats.SetSettings({{"only", "1"}});
    EXPECT_EQ(stats.GetSettings(), (StatisticSettings::Settings{{"only", "1"}}));

    // Changes to the copy's filtered effects and settings must not reach the original.
    StatisticSettings copy = stats;
    copy.SetFilteredEffects({"EFFECT_ACID"});
    copy.AddSetting("only", "2");
    EXPECT_TRUE(stats.GetFilteredEffects().empty());
    EXPECT_EQ(stats.GetSettings().at("only"), "1");
    EXPECT_EQ(StatisticSettings::VAL_YES, "YES");
    EXPECT_EQ(StatisticSettings::VAL_NO, "NO");
}

// ---------------------------------------------------------------------------------------
// Effects list

EffectsSettings ListOf(std::initializer_list<std::shared_ptr<IEffectSettings>> effects)
{
    EffectsSettings list;
    list.Effects() = effects;
    return list;
}

TEST(EffectsSettings, DefaultListWritesOnlyAnEmptyPackage)
{
    // A default list writes only an empty packageSettings map and drops the stale key; an empty
    // list counts as no reset.
    EXPECT_EQ(Saved(EffectsSettings(), Map({{"stale", Value(1)}})), Map({{"packageSettings", Map({})}}));
    EXPECT_FALSE(EffectsSettings().IsReset());
    EXPECT_FALSE(EffectsSettings().IsResetAll());
    EXPECT_EQ(EffectsSettings::VAL_RESET, "valEffectSettingsPackageNameReset");
    EXPECT_EQ(std::string(EffectsSettings::RESET_VALUE), EffectsSettings::VAL_RESET);
}

TEST(EffectsSettings, ResetTable)
{
    struct Case
    {
        const char* fault;
        std::function<EffectsSettings()> make;
        bool reset;
        bool resetAll;
    };
    // In these rows, the list counts as a reset when the package name is VAL_RESET, or when its
    // only entry is an EmptySettings or a mask blender at strength 255 or with empty records. A
    // second effect, a lower strength, another class or a lone null entry is no reset. IsResetAll
    // agrees except when the package has a current tool, which blocks it.
    const Case cases[] = {
        {"reset_package_name_with_any_effects",
         [] {
             EffectsSettings list = ListOf({Acid(1), Acid(2)});
             list.PackageSettings().SetPackageName(EffectsSettings::VAL_RESET);
             return list;
         },
         true, true},
        {"empty_effect_alone", [] { return ListOf({EmptySettings::CreateBase()}); }, true, true},
        {"empty_effect_beside_another", [] { return ListOf({EmptySettings::CreateBase(), Acid(1)}); }, false, false},
        {"blender_at_full_strength", [] { return ListOf({MaskBlender(255, false)}); }, true, true},
        {"blender_with_empty_records", [] { return ListOf({MaskBlender(0, true)}); }, true, true},
        {"blender_below_full_strength", [] { return ListOf({MaskBlender(254, false)}); }, false, false},
        {"other_single_effect", [] { return ListOf({Acid(1)}); }, false, false},
        {"single_null_entry_is_no_reset", [] { return ListOf({nullptr}); }, false, false},
        {"owning_tool_blocks_reset_all",
         [] {
             EffectsSettings list = ListOf({EmptySettings::CreateBase()});
             list.PackageSettings().SetCurrentTool(IToolsId::TEXT);
             return list;
         },
         true, false},
    };
    for (const Case& c : cases) {
        const EffectsSettings list = c.make();
        EXPECT_EQ(list.IsReset(), c.reset) << c.fault;
        EXPECT_EQ(list.IsResetAll(), c.resetAll) << c.fault;
    }
}

TEST(EffectsSettings, RoundTripKeepsClassesNullsAndTheTool)
{
    // The source mixes an Acid, a cut, an EmptySettings and a null entry, so the round trip covers
    // class ids, lost contours and null slots.
    EffectsSettings source = ListOf({Acid(4), CutSettings::Create(std::make_shared<Contours>()),
                                     EmptySettings::CreateBase(), nullptr});
    source.PackageSettings() = Package("pkg", 3);
    source.PackageSettings().SetPresetName("preset");

    // These values are set on the target because no tree carries them; after Deserialize they must
    // still be there.
    EffectsSettings loaded;
    loaded.PackageSettings().SetCurrentTool(IToolsId::EFFECTS);
    loaded.StatisticsSettings().SetName("mine");
    loaded.SetWaitApply(false);
    loaded.SetAsyncPaint(true);
    loaded.Deserialize(Saved(source));

    EXPECT_TRUE(loaded == source);
    const auto& effects = loaded.Effects();
    ASSERT_EQ(effects.size(), 4u);
    EXPECT_NE(std::dynamic_pointer_cast<AcidSettings>(effects[0]), nullptr);
    const auto cut = std::dynamic_pointer_cast<CutSettings>(effects[1]);
    ASSERT_NE(cut, nullptr);
    EXPECT_THROW(cut->GetMaskContours(), std::logic_error) << "contours are never stored";
    EXPECT_NE(std::dynamic_pointer_cast<EmptySettings>(effects[2]), nullptr);
    EXPECT_EQ(effects[3], nullptr);
    EXPECT_EQ(loaded.PackageSettings().GetCurrentToolID(), IToolsId::EFFECTS);
    EXPECT_EQ(loaded.StatisticsSettings().GetName(), "mine");
    EXPECT_FALSE(loaded.GetWaitApply());
    EXPECT_TRUE(loaded.GetAsyncPaint());
    // Resaving the loaded list gives the same tree as the source.
    EXPECT_EQ(Saved(loaded), Saved(source));
}

TEST(EffectsSettings, AbsentAndOddKeys)
{
    struct Case
    {
        const char* fault;
        PropertyTree tree;
        std::size_t effects;
        IToolsId::Value tool;
        const char* packageName;
    };
    const PropertyTree package = Map({{"packageName", Value("read")}});
    // An absent effects key empties the list, while a null or a map value leaves the two old
    // entries. An absent package resets the package, and with it the tool, to NONE, unlike a
    // package tree that merely lacks fields.
    const Case cases[] = {
        {"absent_effects_empty_the_list", Map({{"packageSettings", package}}), 0, IToolsId::TEXT, "read"},
        {"null_effects_keep_the_list", Map({{"packageSettings", package}, {"effects", PropertyTree()}}), 2,
         IToolsId::TEXT, "read"},
        {"map_effects_keep_the_list", Map({{"packageSettings", package}, {"effects", Map({})}}), 2, IToolsId::TEXT,
         "read"},
        {"absent_package_resets_it_and_the_tool", Map({{"effects", List({PropertyTree()})}}), 1, IToolsId::NONE, ""},
    };
    for (const Case& c : cases) {
        EffectsSettings list = ListOf({Acid(1), Acid(2)});
        list.PackageSettings().SetPackageName("old");
        list.PackageSettings().SetCurrentTool(IToolsId::TEXT);
        list.Deserialize(c.tree);
        EXPECT_EQ(list.Effects().size(), c.effects) << c.fault;
        EXPECT_EQ(list.PackageSettings().GetCurrentToolID(), c.tool) << c.fault;
        EXPECT_EQ(list.PackageSettings().GetPackageName(), c.packageName) << c.fault;
    }
}

TEST(EffectsSettings, UnknownEffectKeepsTheEffectsReadBeforeIt)
{
    PropertyTree first;
    EffectSettings::SerializePtr(first, Acid(5));
    EffectsSettings list = ListOf({Acid(1), Acid(2), Acid(3)});
    try {
        // The second entry's class id is unknown, so Deserialize throws Tarsel::Exception. By then
        // the old three entries are gone and only the Acid(5) read before the failure remains.
        list.Deserialize(Map({{"effects", List({first, Map({{"name", Value("EFFECT_NOPE")}})})}}));
        FAIL() << "an unknown class id must not load";
    } catch (const Tarsel::Exception& e) {
        EXPECT_STREQ(e.what(), "Unknown Effect Setting type (EFFECT_NOPE)!");
    }
    ASSERT_EQ(list.Effects().size(), 1u);
    EXPECT_TRUE(*list.Effects()[0] == *Acid(5));
}

TEST(EffectsSettings, CopiesCloneAndFlagsFollowTheirRules)
{
    EffectsSettings source = ListOf({Acid(1), nullptr});
    source.PackageSettings().SetCurrentTool(IToolsId::RETOUCH);
    source.SetAsyncPaint(true);
    source.SetWaitApply(false);

    // A copy clones each effect, keeps null entries and the tool, and takes the source's WaitApply
    // of false. It always has AsyncPaint false, even when the source has it true.
    const EffectsSettings copy(source);
    EXPECT_TRUE(copy == source);
    EXPECT_NE(copy.Effects()[0], source.Effects()[0]) << "a copy clones";
    EXPECT_EQ(copy.Effects()[1], nullptr);
    EXPECT_FALSE(copy.GetAsyncPaint()) << "a copy never paints asynchronously";
    EXPECT_FALSE(copy.GetWaitApply());
    EXPECT_EQ(copy.PackageSettings().GetCurrentToolID(), IToolsId::RETOUCH);

    EffectsSettings target;
    target.SetAsyncPaint(false);
    // Assignment clones the effects but keeps the target's AsyncPaint: false stays false here and
    // true stays true below, though the source's flag is true.
    target = source;
    EXPECT_FALSE(target.GetAsyncPaint()) << "assignment keeps the target's flag";
    EXPECT_FALSE(target.GetWaitApply());
    EXPECT_NE(target.Effects()[0], source.Effects()[0]);
    target.SetAsyncPaint(true);
    target = source;
    EXPECT_TRUE(target.GetAsyncPaint());

    // EffectsConst hands out the stored pointers. SetEffectsConst and the const-pointer
    // constructor clone them instead, and a null const pointer gives an empty list.
    const auto shared = source.EffectsConst();
    EXPECT_EQ(shared[0], source.Effects()[0]) << "EffectsConst shares";
    EffectsSettings fromConst;
    fromConst.SetEffectsConst(shared);
    EXPECT_NE(fromConst.Effects()[0], shared[0]) << "SetEffectsConst clones";
    EXPECT_EQ(fromConst.Effects()[1], nullptr);
    EXPECT_EQ(EffectsSettings(std::shared_ptr<const IEffectSettings>()).Effects().size(), 0u);
    const std::shared_ptr<const IEffectSettings> one = Acid(9);
    EXPECT_NE(EffectsSettings(one).Effects().at(0), one);
}

TEST(EffectsSettings, EqualityLooksAtNamesIndexAndEffects)
{
    struct Case
    {
        const char* fault;
        void (*change)(EffectsSettings&);
        bool equal;
    };
    // These rows show that equality compares the package name, preset name and package index, plus
    // the effects by value and order. The other package fields, the tool, the statistics and the
    // flags are ignored.
    const Case cases[] = {
        {"preset_group_index_ignored", [](EffectsSettings& l) { l.PackageSettings().SetPresetGroupIndex(1); }, true},
        {"effect_index_ignored", [](EffectsSettings& l) { l.PackageSettings().SetEffectIndex(1); }, true},
        {"blend_source_ignored", [](EffectsSettings& l) { l.PackageSettings().SetBlendSource(1); }, true},
        {"drawing_tool_ignored", [](EffectsSettings& l) { l.PackageSettings().SetDrawingToolName("x"); }, true},
        {"tool_ignored", [](EffectsSettings& l) { l.PackageSettings().SetCurrentTool(IToolsId::TEXT); }, true},
        {"statistics_ignored", [](EffectsSettings& l) { l.StatisticsSettings().SetName("s"); }, true},
        {"flags_ignored", [](EffectsSettings& l) { l.SetWaitApply(false); }, true},
        {"package_name", [](EffectsSettings& l) { l.PackageSettings().SetPackageName("x"); }, false},
        {"preset_name", [](EffectsSettings& l) { l.PackageSettings().SetPresetName("x"); }, false},
        {"package_index", [](EffectsSettings& l) { l.PackageSettings().SetPackageIndex(1); }, false},
        {"effect_value", [](EffectsSettings& l) { l.Effects()[0] = Acid(7); }, false},
        {"effect_order", [](EffectsSettings& l) { std::swap(l.Effects()[0], l.Effects()[1]); }, false},
        {"null_against_object", [](EffectsSettings& l) { l.Effects()[1] = nullptr; }, false},
        {"extra_effect", [](EffectsSettings& l) { l.Effects().push_back(nullptr); }, false},
    };
    for (const Case& c : cases) {
        // The base is rebuilt for each row and changed is a copy of it, so one row's change cannot
        // leak into the next.
        const EffectsSettings base = ListOf({Acid(1), EmptySettings::CreateBase()});
        EffectsSettings changed(base);
        c.change(changed);
        EXPECT_EQ(changed == base, c.equal) << c.fault;
        EXPECT_EQ(changed != base, !c.equal) << c.fault;
    }
    // Null entries compare equal to each other, so two lists holding one null each are equal.
    EXPECT_TRUE(ListOf({nullptr}) == ListOf({nullptr}));
}

} // namespace
