/*
 * Exercises the effect-settings layer through gtest. It covers how an effect built on one record
 * saves and loads both its base part (helper settings and impl name) and its record, and how
 * property access reads and writes single named fields. It also covers how equality, cloning,
 * copying and moving behave, and how the EffectSettingsSimple wrapper shares its record. Saved and
 * Acid build the trees and effects the tests compare, and MovableAcid is an effect class that
 * declares move operations, so moves can be told apart from copies. Most tests change a value,
 * then check the saved tree or a reloaded copy.
 */
#include "AcidSettings.h"
#include "EffectSettingsSimple.h"
#include "EffectSettingsTestAccess.h"
#include "EmptySettings.h"
#include "Proc/ImplNames.h"
#include "TreeBuilders.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <typeinfo>

using namespace PhotoCore;
using TestTrees::List;
using TestTrees::Map;
using TestTrees::Value;

namespace {

// Serializes into a fresh tree, so the result holds only the keys the effect writes; comparing it
// with Map({}) checks that a default effect writes nothing at all.
PropertyTree Saved(const IEffectSettings& effect)
{
    PropertyTree tree;
    effect.Serialize(tree);
    return tree;
}

// Radius 0 and sigma 0.5 are what the record saves as nothing: AcidSettings, SavesOnlyWhatDiffers
// shows Acid(7, 0.5) saving only radius and Acid(0, 1.25) only sigma.
AcidSettings Acid(std::int32_t radius, double sigma)
{
    Proc::SettingsEffectAcid record;
    record.SetRadius(radius);
    record.SetSigma(sigma);
    return AcidSettings(record);
}

// An effect with move operations, as the few classes that move their base part have.
class MovableAcid : public EffectSettingsOneInputReflection<Proc::SettingsEffectAcid, MovableAcid>
{
public:
    // Defaulted copy and move members make the base part move, unlike AcidSettings, whose
    // std::move still copies (see MovesEmptyTheBasePartAndKeepTheRecord).
    explicit MovableAcid(const Proc::SettingsEffectAcid& settings = Proc::SettingsEffectAcid())
        : EffectSettingsOneInputReflection(settings)
    {
    }
    MovableAcid(const MovableAcid&) = default;
    MovableAcid(MovableAcid&&) = default;
    MovableAcid& operator=(const MovableAcid&) = default;
    MovableAcid& operator=(MovableAcid&&) = default;

    // Writes the base class's m_implName directly, giving the effect a non-default impl name
    // without going through Deserialize.
    void SetImplName(const std::string& name) { m_implName = name; }
};

// Table-driven: each case changes one base setting and gives the exact tree expected, and the loop
// checks both saving and reloading.
TEST(HelperSettings, BaseKeysAreWrittenOnlyWhenTheyDiffer)
{
    struct Case
    {
        const char* name;
        void (*change)(AcidSettings&);
        PropertyTree expected;
    };
    // 3000000000u does not fit a signed 32-bit value, so the unsigned max height is expected as a
    // positive 64-bit value rather than a wrapped negative one.
    const Case cases[] = {
        {"default_writes_nothing", [](AcidSettings&) {}, Map({})},
        {"undo_set_only", [](AcidSettings& a) { a.HelperSetting().SetUndoSet(true); },
         Map({{"helperSettings", Map({{"undoSet", Value(true)}})}})},
        {"max_width_only", [](AcidSettings& a) { a.HelperSetting().SetMaxWidth(1920); },
         Map({{"helperSettings", Map({{"maxWidth", Value(1920)}})}})},
        {"unsigned_stays_positive", [](AcidSettings& a) { a.HelperSetting().SetMaxHeight(3000000000u); },
         Map({{"helperSettings", Map({{"maxHeight", Value(std::int64_t{3000000000})}})}})},
        {"apply_modes_ascending",
         [](AcidSettings& a) {
             // The flags are set Alpha first, yet the expected list starts with ApplyToMaskOnly:
             // the saved list follows the set's order, not the order the flags were set in.
             a.HelperSetting().SetApplyModeFlag(HelperSettings::ApplyToAlpha, true);
             a.HelperSetting().SetApplyModeFlag(HelperSettings::ApplyToMaskOnly, true);
         },
         Map({{"helperSettings", Map({{"applyMode", List({Value("ApplyToMaskOnly"), Value("ApplyToAlpha")})}})}})},
        {"impl_name_other_than_default", [](AcidSettings& a) { a.Deserialize(Map({{"implName", Value("gpu")}})); },
         Map({{"implName", Value("gpu")}})},
    };
    for (const Case& c : cases) {
        AcidSettings acid;
        c.change(acid);
        // The save must match exactly, with no extra keys. Loading that same tree into a fresh
        // effect must then reproduce the helper settings and impl name, so every case also checks
        // that its written form reads back.
        EXPECT_EQ(Saved(acid), c.expected) << c.name;
        AcidSettings loaded;
        loaded.Deserialize(c.expected);
        EXPECT_EQ(loaded.GetHelperSettings(), acid.GetHelperSettings()) << c.name;
        EXPECT_EQ(loaded.GetImplName(), acid.GetImplName()) << c.name;
    }
}

// A tree without helperSettings leaves the base untouched. An empty helperSettings map resets it
// to defaults. In applyMode, duplicates collapse and an unknown name becomes Invalid.
TEST(HelperSettings, AbsentKeysLeaveTheBaseAndAbsentInnerKeysReset)
{
    AcidSettings acid;
    acid.HelperSetting().SetUndoSet(true);
    acid.HelperSetting().SetMaxWidth(10);
    acid.Deserialize(Map({}));
    EXPECT_TRUE(acid.GetHelperSettings().GetUndoSet());

    // The empty inner map clears undoSet and maxWidth together, which is why the result equals a
    // default HelperSettings.
    acid.Deserialize(Map({{"helperSettings", Map({})}}));
    EXPECT_EQ(acid.GetHelperSettings(), HelperSettings());

    acid.Deserialize(Map({{"helperSettings", Map({{"applyMode", List({Value("ApplyStop"), Value("ApplyStop")})}})}}));
    EXPECT_EQ(acid.GetHelperSettings().GetApplyMode(), std::set<HelperSettings::ApplySetting>{HelperSettings::ApplyStop});
    // 'Sometimes' names no apply mode, so it is read as Invalid rather than throwing or being
    // dropped.
    acid.Deserialize(Map({{"helperSettings", Map({{"applyMode", List({Value("Sometimes")})}})}}));
    EXPECT_EQ(acid.GetHelperSettings().GetApplyMode(), std::set<HelperSettings::ApplySetting>{HelperSettings::Invalid});
}

// Moving a HelperSettings takes the apply-mode set but copies the undoSet bool, so the source is
// left with an empty set and undoSet still true.
TEST(HelperSettings, MovesTakeTheSetAndCopyTheScalars)
{
    HelperSettings source;
    source.SetUndoSet(true);
    source.SetApplyModeFlag(HelperSettings::ApplyWithMask, true);
    HelperSettings moved(std::move(source));
    EXPECT_TRUE(moved.HasApplyModeFlag(HelperSettings::ApplyWithMask));
    EXPECT_TRUE(source.GetApplyMode().empty());
    EXPECT_TRUE(source.GetUndoSet());

    HelperSettings target;
    target.SetApplyModeFlag(HelperSettings::ApplyStop, true);
    // Move assignment replaces the target's ApplyStop rather than merging with it.
    target = std::move(moved);
    EXPECT_EQ(target.GetApplyMode(), std::set<HelperSettings::ApplySetting>{HelperSettings::ApplyWithMask});
    EXPECT_TRUE(moved.GetApplyMode().empty());
}

TEST(AcidSettings, SavesOnlyWhatDiffersAndResetsWhatIsAbsent)
{
    EXPECT_EQ(Saved(Acid(7, 0.5)), Map({{"radius", Value(7)}}));
    EXPECT_EQ(Saved(Acid(0, 1.25)), Map({{"sigma", Value(1.25)}}));

    AcidSettings acid = Acid(5, 0.5);
    // Absent record keys reset on load: radius 5 drops to 0 when the tree gives only sigma.
    acid.Deserialize(Map({{"sigma", Value(2.0)}}));
    EXPECT_EQ(acid.GetTypedSettings().GetRadius(), 0);
    EXPECT_EQ(acid.GetTypedSettings().GetSigma(), 2.0);
}

// The record and the effect answer IsEmpty differently: a zero radius makes the record empty,
// while the effect still reports not empty.
TEST(AcidSettings, EmptinessBelongsToTheRecord)
{
    const AcidSettings zeroRadius = Acid(0, 3.0);
    EXPECT_TRUE(zeroRadius.GetEffectSettings().IsEmpty());
    EXPECT_FALSE(zeroRadius.IsEmpty());
    EXPECT_FALSE(Acid(1, 0.5).GetEffectSettings().IsEmpty());
    EXPECT_FALSE(zeroRadius.IsAdditive());
    EXPECT_EQ(EffectSettingsTestAccess::InputType(zeroRadius), IEffectSettings::OneInput);
}

// Property names are case-sensitive, so 'Radius' reads as null; setting an unknown name such as
// 'nothing' changes no field.
TEST(PropertyAccess, ReadsAndWritesOneNamedProperty)
{
    AcidSettings acid;
    auto access = acid.GetPropertyAccess();
    ASSERT_TRUE(access);
    EXPECT_EQ(access->GetPropertyNames(), (std::vector<std::string>{"radius", "sigma"}));
    EXPECT_EQ(access->GetProperty("radius"), Value(0));
    EXPECT_TRUE(access->GetProperty("Radius").isNull());

    access->SetProperty("sigma", Value(2.5));
    access->SetProperty("radius", Value(2.7));
    access->SetProperty("nothing", Value(1));
    // 2.7 set into the integer radius truncates to 2; setting sigma from the int 3 gives 3.0 and
    // leaves radius alone.
    EXPECT_EQ(acid.GetTypedSettings().GetRadius(), 2);
    EXPECT_EQ(acid.GetTypedSettings().GetSigma(), 2.5);

    access->SetProperty("sigma", Value(3));
    EXPECT_EQ(acid.GetTypedSettings().GetSigma(), 3.0);
    EXPECT_EQ(acid.GetTypedSettings().GetRadius(), 2);

    const AcidSettings& constAcid = acid;
    EXPECT_EQ(constAcid.GetPropertyAccess()->GetProperty("radius"), Value(2));

    EmptySettings empty;
    EXPECT_EQ(empty.GetPropertyAccess()->GetPropertyNames(), std::vector<std::string>{"value"});
}

// Only the records decide equality: a and b differ in undoSet yet compare equal. EmptySettings
// records compare equal even when one holds 'one', though saving still writes that value.
TEST(EffectEquality, RecordsDecideAndBaseIsIgnored)
{
    AcidSettings a = Acid(3, 0.5);
    AcidSettings b = Acid(3, 0.5);
    b.HelperSetting().SetUndoSet(true);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_TRUE(a != Acid(4, 0.5));
    EXPECT_TRUE(a == *a.Clone());

    Proc::SettingsEffectEmpty one;
    one.SetValue("one");
    EXPECT_TRUE(EmptySettings(one) == EmptySettings());
    EXPECT_TRUE(EmptySettings(one).GetEffectSettings().IsEqualTo(EmptySettings().GetEffectSettings()));
    EXPECT_EQ(Saved(EmptySettings(one)), Map({{"value", Value("one")}}));

    // Different record classes: unequal without any conversion.
    EXPECT_FALSE(static_cast<const IEffectSettings&>(a) == EmptySettings());
    // Comparing the records directly throws std::bad_cast instead of returning false.
    EXPECT_THROW(a.GetEffectSettings().IsEqualTo(EmptySettings().GetEffectSettings()), std::bad_cast);
}

// Setting a record of a foreign class throws and leaves radius at 3, and Add with another effect
// class throws too; a record of the same class from another effect is accepted.
TEST(EffectEquality, ForeignRecordsAndClassesThrowBadCast)
{
    AcidSettings acid = Acid(3, 0.5);
    EXPECT_THROW(acid.SetEffectSettings(Proc::SettingsEffectEmpty()), std::bad_cast);
    EXPECT_EQ(acid.GetTypedSettings().GetRadius(), 3);
    EXPECT_THROW(acid.Add(EmptySettings()), std::bad_cast);

    acid.SetEffectSettings(Acid(9, 1.0).GetEffectSettings());
    EXPECT_EQ(acid.GetTypedSettings().GetRadius(), 9);

    // Same record class, other effect class.
    const auto wrapper = EffectSettingsSimple::Create(std::make_shared<Proc::SettingsEffectAcid>());
    // The order of the operands decides the result: acid == wrapper throws bad_cast, while wrapper
    // == acid returns false.
    EXPECT_THROW((void)(static_cast<const IEffectSettings&>(acid) == *wrapper), std::bad_cast);
    EXPECT_FALSE(*wrapper == acid);
}

// Copies and clones own separate records, and a self-assignment through a reference leaves the
// radius at 1.
TEST(EffectCopies, OrdinaryCopiesShareNothing)
{
    AcidSettings source = Acid(1, 0.5);
    AcidSettings copy = source;
    copy.GetTypedSettings().SetRadius(2);
    EXPECT_EQ(source.GetTypedSettings().GetRadius(), 1);

    const auto clone = source.Clone();
    EXPECT_NE(&clone->GetEffectSettings(), &source.GetEffectSettings());
    EXPECT_TRUE(*clone == source);

    const auto& itself = source; // a self-assignment the compiler does not see as one
    source = itself;
    EXPECT_EQ(source.GetTypedSettings().GetRadius(), 1);
}

// With defaulted moves the source loses its impl name and apply-mode set, but keeps undoSet and
// its record, radius 4.
TEST(EffectCopies, MovesEmptyTheBasePartAndKeepTheRecord)
{
    MovableAcid source(Acid(4, 0.5).GetTypedSettings());
    source.SetImplName("gpu");
    source.HelperSetting().SetApplyModeFlag(HelperSettings::ApplyStop, true);
    source.HelperSetting().SetUndoSet(true);

    MovableAcid target(std::move(source));
    EXPECT_EQ(target.GetImplName(), "gpu");
    EXPECT_TRUE(target.GetHelperSettings().HasApplyModeFlag(HelperSettings::ApplyStop));
    EXPECT_EQ(source.GetImplName(), "");
    EXPECT_TRUE(source.GetHelperSettings().GetApplyMode().empty());
    EXPECT_TRUE(source.GetHelperSettings().GetUndoSet());
    EXPECT_EQ(source.GetTypedSettings().GetRadius(), 4);

    MovableAcid assigned;
    assigned = std::move(target);
    EXPECT_EQ(assigned.GetImplName(), "gpu");
    EXPECT_EQ(target.GetImplName(), "");
    EXPECT_EQ(target.GetTypedSettings().GetRadius(), 4);

    // A class without move operations copies.
    AcidSettings plain = Acid(4, 0.5);
    plain.HelperSetting().SetApplyModeFlag(HelperSettings::ApplyStop, true);
    AcidSettings other(std::move(plain));
    // After the move, plain still holds DEFAULT and ApplyStop, so its base part was copied, not
    // emptied.
    EXPECT_EQ(plain.GetImplName(), Proc::ImplNames::DEFAULT);
    EXPECT_TRUE(plain.GetHelperSettings().HasApplyModeFlag(HelperSettings::ApplyStop));
}

// The wrapper, its copies and its clones all point at one shared record, so SetRadius(6) through a
// copy shows in the original shared_ptr. Equality with a wrapper is false even against itself.
TEST(EffectSettingsSimple, SharesItsRecordAndIsNeverEqual)
{
    const auto record = std::make_shared<Proc::SettingsEffectAcid>();
    const auto wrapper = EffectSettingsSimple::Create(IEffectSettings::TwoInput, record);
    const auto clone = wrapper->Clone();
    EffectSettingsSimple copy = *wrapper;
    static_cast<Proc::SettingsEffectAcid&>(copy.GetEffectSettingsRef()).SetRadius(6);
    EXPECT_EQ(record->GetRadius(), 6);
    EXPECT_EQ(&clone->GetEffectSettings(), record.get());
    EXPECT_EQ(wrapper->GetInputType(), IEffectSettings::TwoInput);
    EXPECT_EQ(wrapper->GetClassId(), "effectSettingsSimple");

    EXPECT_FALSE(*wrapper == *wrapper);
    EXPECT_FALSE(*wrapper == copy);
    EXPECT_TRUE(*wrapper != *clone);

    // A moved-from wrapper holds no record, and GetEffectSettings on it throws logic_error.
    EffectSettingsSimple moved(std::move(copy));
    EXPECT_THROW(copy.GetEffectSettings(), std::logic_error);
    EXPECT_EQ(&moved.GetEffectSettings(), record.get());
}

// A default wrapper holds no record. SetEffectSettings stores a clone, equal in value but at a
// different address.
TEST(EffectSettingsSimple, SetEffectSettingsTakesAClone)
{
    EffectSettingsSimple empty;
    EXPECT_THROW(empty.GetEffectSettings(), std::logic_error);
    EXPECT_THROW(empty.GetEffectSettingsRef(), std::logic_error);

    const AcidSettings acid = Acid(3, 0.5);
    empty.SetEffectSettings(acid.GetEffectSettings());
    EXPECT_TRUE(empty.GetEffectSettings().IsEqualTo(acid.GetEffectSettings()));
    EXPECT_NE(&empty.GetEffectSettings(), &acid.GetEffectSettings());

    // Comparing with a wrapper that holds no record is refused, not a crash.
    EXPECT_THROW((void)(static_cast<const IEffectSettings&>(acid) == EffectSettingsSimple()), std::logic_error);
}

// SerializePtr writes the class id under name plus the base keys only; the record is not saved, so
// the loaded wrapper has its impl name but no record.
TEST(EffectSettingsSimple, SavesOnlyItsBasePart)
{
    const auto wrapper = EffectSettingsSimple::Create(std::make_shared<Proc::SettingsEffectAcid>());
    wrapper->SetImplName("cpu");
    PropertyTree tree;
    EffectSettings::SerializePtr(tree, wrapper);
    EXPECT_EQ(tree, Map({{"implName", Value("cpu")}, {"name", Value("effectSettingsSimple")}}));

    std::shared_ptr<IEffectSettings> loaded;
    EffectSettings::DeserializePtr(tree, loaded);
    EXPECT_EQ(loaded->GetImplName(), "cpu");
    EXPECT_THROW(loaded->GetEffectSettings(), std::logic_error);
}

} // namespace
