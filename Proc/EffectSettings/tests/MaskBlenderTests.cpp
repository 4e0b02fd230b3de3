/*
 * Tests SettingsEffectMaskBlender, a record that holds foreground and background effect lists, an
 * alpha shape mask, a background frame index, a blending strength and an optimisation mode. It
 * also tests EffectsPackageWithBrushSettings, which wraps that record for saving, loading and
 * property access. Saved and Loaded pass a record through the package's tree form, and the
 * serialisation tests compare the resulting trees key by key. Other tests cover editing effect
 * lists by class id, how copies share nested effects, emptiness, equality, and a move that empties
 * the package base but copies the record.
 */
#include "AcidEffect.h"
#include "AcidSettings.h"
#include "EffectSettingsSimple.h"
#include "EffectsPackageWithBrushSettings.h"
#include "EmptySettings.h"
#include "TreeBuilders.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <typeinfo>

using namespace PhotoCore;
using TestTrees::List;
using TestTrees::Map;
using TestTrees::Value;

namespace {

using EffectList = SettingsEffectMaskBlender::EffectList;

// Only keys that differ from the defaults are written, so a default record saves as an empty map.
PropertyTree Saved(const SettingsEffectMaskBlender& record)
{
    PropertyTree tree;
    EffectsPackageWithBrushSettings(record).Serialize(tree);
    return tree;
}

// Loading starts from a default package, so any key the tree lacks keeps the package's default.
SettingsEffectMaskBlender Loaded(const PropertyTree& tree)
{
    EffectsPackageWithBrushSettings package;
    package.Deserialize(tree);
    return package.GetTypedSettings();
}

// 4294967295 is the largest unsigned 32-bit value and is the frame index a new record holds. The
// record sets mask foreground 0 and background 255 over the mask's own defaults. The address
// comparison shows that the package returns the record's static CLASS_ID object itself, not a copy
// of it.
TEST(MaskBlender, Defaults)
{
    const SettingsEffectMaskBlender record;
    EXPECT_TRUE(record.IsEmpty());
    EXPECT_EQ(record.GetBackgroundFrameIndex(), 4294967295u);
    EXPECT_EQ(record.GetAlpha().GetForeground(), 0);
    EXPECT_EQ(record.GetAlpha().GetBackground(), 255);
    EXPECT_EQ(record.GetClassId(), "EffectsPackageOneInputWithBrush");
    EXPECT_EQ(&EffectsPackageWithBrushSettings().GetClassId(), &SettingsEffectMaskBlender::CLASS_ID);
}

// SetForegroundEffect and SetBackgroundEffect replace the first entry with the same class id in
// place, or append when there is none. Erase removes one match per call, so the two acids below
// need two erases and a third call returns false.
TEST(MaskBlender, ListOperations)
{
    const auto acid1 = AcidOfRadius(1);
    const auto acid2 = AcidOfRadius(2);
    const auto acid3 = AcidOfRadius(3);
    const auto empty = EmptySettings::CreateBase();

    SettingsEffectMaskBlender record;
    record.SetForegroundEffects({acid1, empty, acid2});
    record.SetBackgroundEffect(acid1);

    record.SetForegroundEffect(acid3);
    EXPECT_EQ(record.GetForegroundEffects(), (EffectList{acid3, empty, acid2})) << "replaces only the first in place";
    EXPECT_EQ(record.GetBackgroundEffects(), (EffectList{acid1})) << "background untouched";

    record.SetBackgroundEffect(empty);
    EXPECT_EQ(record.GetBackgroundEffects(), (EffectList{acid1, empty})) << "new class appends";

    EXPECT_EQ(record.GetForegroundEffect("EFFECT_ACID"), acid3);
    EXPECT_TRUE(record.EraseForegroundEffect("EFFECT_ACID"));
    EXPECT_EQ(record.GetForegroundEffects(), (EffectList{empty, acid2}));
    EXPECT_TRUE(record.EraseForegroundEffect("EFFECT_ACID"));
    EXPECT_FALSE(record.EraseForegroundEffect("EFFECT_ACID"));
    EXPECT_FALSE(record.EraseBackgroundEffect("EFFECT_SEPIA"));
    EXPECT_EQ(record.GetBackgroundEffects().size(), 2u);

    // The list passed in is the record's own, returned by reference; the result must still be
    // {empty}.
    record.SetForegroundEffects(record.GetForegroundEffects());
    EXPECT_EQ(record.GetForegroundEffects(), (EffectList{empty}));

    // Entries loaded as null match nothing and setting a null effect is refused.
    record.SetForegroundEffects({nullptr, acid1});
    EXPECT_EQ(record.GetForegroundEffect("EFFECT_ACID"), acid1);
    record.SetForegroundEffect(acid2);
    EXPECT_EQ(record.GetForegroundEffects(), (EffectList{nullptr, acid2}));
    EXPECT_THROW(record.SetForegroundEffect(nullptr), std::logic_error);

    // The key is the new effect's own id; a wrapper's entry answers its record's.
    const auto wrapped = EffectSettingsSimple::Create(std::make_shared<Proc::SettingsEffectAcid>());
    record.SetBackgroundEffects({wrapped});
    record.SetBackgroundEffect(acid3);
    EXPECT_EQ(record.GetBackgroundEffects(), (EffectList{acid3}));
}

// Copies share nested effects rather than cloning them. The use count of 3 is acid, record and
// copy, and it drops back to 2 once the copy is gone.
TEST(MaskBlender, CopiesShareNestedEffects)
{
    const auto acid = AcidOfRadius(1);
    SettingsEffectMaskBlender record;
    record.SetForegroundEffect(acid);
    {
        const SettingsEffectMaskBlender copy = record;
        EXPECT_EQ(acid.use_count(), 3);
        EXPECT_EQ(copy.GetForegroundEffects()[0], acid);
    }
    EXPECT_EQ(acid.use_count(), 2);

    SettingsEffectMaskBlender assigned;
    assigned = record;
    EXPECT_EQ(assigned.GetForegroundEffects()[0], acid);
    // Assignment through a reference to itself must leave the entry intact.
    const auto& itself = assigned; // a self-assignment the compiler does not see as one
    assigned = itself;
    EXPECT_EQ(assigned.GetForegroundEffects()[0], acid);

    const EffectsPackageWithBrushSettings package(record);
    // Clone of the package shares the nested effects too, so the same pointer comes back.
    const auto clone = std::static_pointer_cast<const EffectsPackageWithBrushSettings>(package.Clone());
    EXPECT_EQ(clone->GetTypedSettings().GetForegroundEffects()[0], acid);
}

// A record is empty when nothing it holds would change the image. Strength 255 counts as empty and
// 254 does not. Acid of radius 0 and EmptySettings are empty records, and a null entry applies
// nothing. Each row runs once for each list, and the package's IsEmpty must agree with the
// record's.
TEST(MaskBlender, Emptiness)
{
    struct Case
    {
        const char* name;
        EffectList effects;
        int strength;
        bool empty;
    };
    const Case cases[] = {
        {"no_effects", {}, 0, true},
        {"a_working_effect", {AcidOfRadius(1)}, 0, false},
        {"strength_255", {AcidOfRadius(1)}, 255, true},
        {"strength_254", {AcidOfRadius(1)}, 254, false},
        {"only_empty_records", {AcidOfRadius(0), EmptySettings::CreateBase()}, 7, true},
        {"null_entry_applies_nothing", {nullptr}, 7, true},
    };
    for (const Case& c : cases) {
        for (bool background : {false, true}) {
            SettingsEffectMaskBlender record;
            background ? record.SetBackgroundEffects(c.effects) : record.SetForegroundEffects(c.effects);
            record.SetBlendingStrength(c.strength);
            EXPECT_EQ(record.IsEmpty(), c.empty) << c.name;
            EXPECT_EQ(EffectsPackageWithBrushSettings(record).IsEmpty(), c.empty) << c.name;
        }
    }
}

// Equality ignores the swap-frames flag and the background frame index, but the order of the
// effect list counts.
TEST(MaskBlender, Equality)
{
    const auto a = AcidOfRadius(1);
    const auto b = AcidOfRadius(2);
    SettingsEffectMaskBlender left;
    left.SetForegroundEffects({a, b});
    SettingsEffectMaskBlender right = left;
    right.SetSwapFramesIfMaskFound(true);
    right.SetBackgroundFrameIndex(0);
    EXPECT_TRUE(left == right);

    right.SetForegroundEffects({b, a});
    EXPECT_TRUE(left != right);
    // Comparing with a record of another type throws std::bad_cast instead of returning false.
    EXPECT_THROW(left.IsEqualTo(Proc::SettingsEffectAcid()), std::bad_cast);

    // The package's helper settings, here the undo flag, take no part in the package's equality.
    EffectsPackageWithBrushSettings package(left);
    package.HelperSetting().SetUndoSet(true);
    EXPECT_TRUE(package == EffectsPackageWithBrushSettings(left));
}

TEST(EffectsPackage, SerialisedForm)
{
    EXPECT_EQ(Saved(SettingsEffectMaskBlender()), Map({}));

    SettingsEffectMaskBlender record;
    record.SetBackgroundFrameIndex(0);
    // 0 differs from the default maximum, so it is written. 3000000000 does not fit in a signed
    // 32-bit value, so it is written as a 64-bit integer.
    EXPECT_EQ(Saved(record), Map({{"backgroundIndex", Value(0)}}));
    record.SetBackgroundFrameIndex(3000000000u);
    EXPECT_EQ(Saved(record), Map({{"backgroundIndex", Value(std::int64_t{3000000000})}}));

    // Inside "alpha" each key is measured against a default-constructed mask.
    record = SettingsEffectMaskBlender();
    // Once x changes, "alpha" is written. Each key is compared with a default-constructed mask, so
    // the record's foreground 0 and background 255 differ from it and are written as well.
    Proc::SettingsEffectShapeMask alpha = record.GetAlpha();
    alpha.SetX(0.25);
    record.SetAlpha(alpha);
    EXPECT_EQ(Saved(record),
              Map({{"alpha", Map({{"x", Value(0.25)}, {"foreground", Value(0)}, {"background", Value(255)}})}}));

    record = SettingsEffectMaskBlender();
    record.SetOptimizationMode(SettingsEffectMaskBlender::Background);
    record.SetForegroundEffects({AcidOfRadius(4), nullptr});
    // The mode is written by name. The null effect is written as a null tree, keeping its position
    // in the list.
    EXPECT_EQ(Saved(record),
              Map({{"optimizationMode", Value("Background")},
                   {"foregroundEffects",
                    List({Map({{"name", Value("EFFECT_ACID")}, {"radius", Value(4)}}), PropertyTree()})}}));
}

TEST(EffectsPackage, Reading)
{
    // A default-constructed mask, used to check that its defaults differ from the record's alpha
    // override.
    const Proc::SettingsEffectShapeMask ownDefault;
    struct Case
    {
        const char* name;
        PropertyTree tree;
        void (*check)(const SettingsEffectMaskBlender&);
    };
    // An absent "alpha" keeps the record's override, while an empty "alpha" map resets every key
    // to the mask's own defaults. −1 reads as 4294967295. An unknown or differently cased mode
    // name reads as None. 300 keeps its low 8 bits, giving 44.
    const Case cases[] = {
        {"absent_alpha_takes_the_record_override", Map({}),
         [](const SettingsEffectMaskBlender& r) {
             EXPECT_EQ(r.GetAlpha().GetForeground(), 0);
             EXPECT_EQ(r.GetAlpha().GetBackground(), 255);
         }},
        {"empty_alpha_takes_the_mask_defaults", Map({{"alpha", Map({})}}),
         [](const SettingsEffectMaskBlender& r) { EXPECT_EQ(r.GetAlpha(), Proc::SettingsEffectShapeMask()); }},
        {"background_index_minus_one", Map({{"backgroundIndex", Value(-1)}}),
         [](const SettingsEffectMaskBlender& r) { EXPECT_EQ(r.GetBackgroundFrameIndex(), 4294967295u); }},
        {"mode_by_exact_name", Map({{"optimizationMode", Value("Foreground")}}),
         [](const SettingsEffectMaskBlender& r) { EXPECT_EQ(r.GetOptimizationMode(), SettingsEffectMaskBlender::Foreground); }},
        {"mode_names_are_case_sensitive", Map({{"optimizationMode", Value("foreground")}}),
         [](const SettingsEffectMaskBlender& r) { EXPECT_EQ(r.GetOptimizationMode(), SettingsEffectMaskBlender::None); }},
        {"foreground_keeps_low_8_bits", Map({{"alpha", Map({{"foreground", Value(300)}})}}),
         [](const SettingsEffectMaskBlender& r) { EXPECT_EQ(r.GetAlpha().GetForeground(), 44); }},
        {"shape_by_name", Map({{"alpha", Map({{"shape", Value("Rectangle")}})}}),
         [](const SettingsEffectMaskBlender& r) { EXPECT_EQ(r.GetAlpha().GetShape(), Proc::SettingsEffectShapeMask::Rectangle); }},
        {"null_element_is_an_empty_entry", Map({{"backgroundEffects", List({PropertyTree()})}}),
         [](const SettingsEffectMaskBlender& r) { EXPECT_EQ(r.GetBackgroundEffects(), (EffectList{nullptr})); }},
    };
    // If the mask's own foreground default were 0, the first two rows could not be told apart.
    ASSERT_NE(ownDefault.GetForeground(), 0) << "the stand-in's defaults must differ from the record's override";
    for (const Case& c : cases) {
        // Tags any failure inside check with the row name, since the lambdas cannot print it
        // themselves.
        SCOPED_TRACE(c.name);
        c.check(Loaded(c.tree));
    }
}

// A value that is not a list leaves the existing list alone, and the other keys are still read.
// Strength 9 is applied even though "foregroundEffects" is skipped.
TEST(EffectsPackage, ListsReadOnlyFromListsAndFailuresKeepEarlierElements)
{
    const auto acid = AcidOfRadius(1);
    SettingsEffectMaskBlender record;
    record.SetForegroundEffect(acid);
    EffectsPackageWithBrushSettings package(record);
    package.Deserialize(Map({{"foregroundEffects", Value("not a list")}, {"blendingStrength", Value(9)}}));
    EXPECT_EQ(package.GetTypedSettings().GetForegroundEffects(), (EffectList{acid}));
    EXPECT_EQ(package.GetTypedSettings().GetBlendingStrength(), 9);

    // The second element has no "name", so reading it throws std::out_of_range. The first element,
    // already read, stays and replaces the earlier acid.
    EXPECT_THROW(package.Deserialize(Map({{"foregroundEffects",
                                            List({Map({{"name", Value("EFFECT_EMPTY")}}), Map({{"radius", Value(1)}})})}})),
                 std::out_of_range);
    ASSERT_EQ(package.GetTypedSettings().GetForegroundEffects().size(), 1u);
    EXPECT_EQ(package.GetTypedSettings().GetForegroundEffects()[0]->GetClassId(), "EFFECT_EMPTY");
}

// Property names come back sorted, and "alpha" is exposed as the whole mask of 12 keys.
TEST(EffectsPackage, PropertyAccess)
{
    EffectsPackageWithBrushSettings package;
    auto access = package.GetPropertyAccess();
    EXPECT_EQ(access->GetPropertyNames(),
              (std::vector<std::string>{"alpha", "backgroundEffects", "backgroundIndex", "blendingStrength",
                                        "foregroundEffects", "optimizationMode", "swapFramesIfMaskFound",
                                        "useExternalMask"}));
    EXPECT_EQ(access->GetProperty("alpha").getMap().size(), 12u);
    EXPECT_EQ(access->GetProperty("foregroundEffects"), List({}));

    // Setting "alpha" changes only the keys given and starts from the record's current alpha, not
    // from the mask's defaults.
    access->SetProperty("alpha", Map({{"x", Value(0.125)}}));
    Proc::SettingsEffectShapeMask expected = SettingsEffectMaskBlender().GetAlpha();
    expected.SetX(0.125);
    EXPECT_EQ(package.GetTypedSettings().GetAlpha(), expected);

    // An effect given only by its name is created with that class's default values.
    access->SetProperty("backgroundEffects", List({Map({{"name", Value("EFFECT_ACID")}})}));
    ASSERT_EQ(package.GetTypedSettings().GetBackgroundEffects().size(), 1u);
    EXPECT_EQ(package.GetTypedSettings().GetBackgroundEffects()[0]->GetClassId(), "EFFECT_ACID");
}

// The move hands the base members (implementation name, helper settings) to the target and leaves
// them empty in the source. The typed record is copied, so the source keeps its effects and
// strength.
TEST(EffectsPackage, MovesEmptyTheBaseAndKeepTheRecord)
{
    const auto acid = AcidOfRadius(1);
    SettingsEffectMaskBlender record;
    record.SetForegroundEffect(acid);
    record.SetBlendingStrength(5);
    EffectsPackageWithBrushSettings source;
    source.Deserialize(Map({{"implName", Value("gpu")}, {"helperSettings", Map({{"applyMode", List({Value("ApplyStop")})}})}}));
    source.SetEffectSettings(record);

    // The target must be built first so that move assignment, not move construction, is tested.
    EffectsPackageWithBrushSettings target;
    target = std::move(source);
    EXPECT_EQ(target.GetImplName(), "gpu");
    EXPECT_EQ(source.GetImplName(), "");
    EXPECT_TRUE(source.GetHelperSettings().GetApplyMode().empty());
    EXPECT_EQ(source.GetTypedSettings().GetForegroundEffects(), (EffectList{acid}));
    EXPECT_EQ(source.GetTypedSettings().GetBlendingStrength(), 5);
    EXPECT_EQ(target.GetTypedSettings().GetForegroundEffects(), (EffectList{acid}));
}

TEST(ShapeMaskFields, HelpersUseTheMaskDefaults)
{
    Proc::SettingsEffectShapeMask mask;
    mask.SetY(0.9);
    PropertyTree tree = Map({{"stale", Value(1)}});
    // With these options the stale key is dropped and only y, the one value that differs from a
    // default mask, is written.
    WriteShapeMaskFieldsToTree(WriteOptions{true, true}, mask, tree);
    EXPECT_EQ(tree, Map({{"y", Value(0.9)}}));

    Proc::SettingsEffectShapeMask read;
    read.SetX(0.1);
    // With this option the absent x falls back to DefaultShapeMask's value, overwriting the 0.1
    // set above.
    ReadShapeMaskFields(ReadOptions{true}, Map({{"shape", Value("Square")}}), read);
    EXPECT_EQ(read.GetShape(), Proc::SettingsEffectShapeMask::Square);
    EXPECT_EQ(read.GetX(), DefaultShapeMask().GetX());

    const PropertyTree one = Map({{"threshold", Value(0.5)}, {"background", Value(-1)}});
    // With the option false, only the named keys are read. Background −1 keeps its low 8 bits,
    // giving 255.
    ReadShapeMaskDouble(ReadOptions{false}, one.getMap(), "threshold", read);
    ReadShapeMaskInt(ReadOptions{false}, one.getMap(), "background", read);
    // The tree has no threshold mode, so with the option true the default is applied.
    ReadShapeMaskThresholdMode(ReadOptions{true}, one.getMap(), read);
    EXPECT_EQ(read.GetThreshold(), 0.5);
    EXPECT_EQ(read.GetBackground(), 255);
    EXPECT_EQ(read.GetThresholdMode(), DefaultShapeMask().GetThresholdMode());
}

} // namespace
