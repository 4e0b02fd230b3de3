/*
 * Tests for the effect-settings registry: creating each class from its id, cloning, comparing,
 * saving and loading through the polymorphic SerializePtr/DeserializePtr pair, and reading and
 * writing by property name. A parameterized sweep runs every row of Sweep::AllCases through
 * defaults, clone, round-trip, property and infinity checks. Other tests hold the loaded ids
 * against the canonical id file, fix the exact error texts for unknown and duplicate ids, and pin
 * down how a failed load leaves the target pointer. kLoadedIds is captured during static
 * initialization, before tests such as the duplicate test register ids of their own that then stay
 * registered for the rest of the process.
 */
#include "DynamicType.h"
#include "AcidEffect.h"
#include "AcidSettings.h"
#include "EffectSettingsSimple.h"
#include "EmptySettings.h"
#include "NestEffect.h"
#include "SweepCases.h"
#include "Tarsel/Exception.h"
#include "TreeBuilders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <stdexcept>
#include <typeinfo>
#include <utility>

using namespace PhotoCore;
using TestTrees::List;
using TestTrees::Map;
using TestTrees::Value;

namespace {

// What the library registered while it loaded, before any test adds its own ids.
const std::vector<std::string> kLoadedIds = RegisteredEffectClassIds();

// Reads one id per line from the data file, skipping empty lines and lines starting with '#';
// lines are not trimmed, and an unopenable file simply yields an empty set.
std::set<std::string> CanonicalIds()
{
    std::ifstream file(KALEON_TEST_DATA_DIR "/effect_class_ids.txt");
    std::set<std::string> ids;
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line[0] != '#')
            ids.insert(line);
    }
    return ids;
}

// Returns the description attached to the exception as boost error info, or null when none was
// attached.
const std::string* Description(const Tarsel::Exception& e)
{
    return boost::get_error_info<Tarsel::TagDescription>(e);
}

// Runs action and expects it to throw a Tarsel::Exception that carries a call stack; the two
// sentinel strings let an EXPECT_EQ on the result show whether nothing was thrown or the exception
// had no description. Other exception types pass straight through.
template <class F>
std::string UnknownTypeDescription(F&& action)
{
    try {
        action();
    } catch (const Tarsel::Exception& e) {
        EXPECT_NE(boost::get_error_info<Tarsel::TagCallStack>(e), nullptr);
        return Description(e) ? *Description(e) : "<no description>";
    }
    return "<nothing thrown>";
}

// Writes through the polymorphic path, which adds the "name" key; a null effect leaves the tree
// null.
PropertyTree SavedPtr(const std::shared_ptr<const IEffectSettings>& effect)
{
    PropertyTree tree;
    EffectSettings::SerializePtr(tree, effect);
    return tree;
}

// Starts from a null pointer, so DeserializePtr must build the object from the tree's "name"
// alone.
std::shared_ptr<IEffectSettings> LoadedEffect(const PropertyTree& tree)
{
    std::shared_ptr<IEffectSettings> effect;
    EffectSettings::DeserializePtr(tree, effect);
    return effect;
}

// ---------------------------------------------------------------------------------------
// The sweep: every registered class, whatever group of effects added it, against its row.

// The classes that are never read or written by property name; every other class must be.
const std::set<std::string> kWithoutPropertyAccess = {"Proc::SettingsResizer", "effectSettingsTileStub"};

// gtest parameter names allow only letters, digits and underscores, so "Proc::SettingsResizer"
// becomes "Proc__SettingsResizer".
std::string TestName(const testing::TestParamInfo<Sweep::Case>& info)
{
    std::string name = info.param.classId;
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

class RegistrySweep : public testing::TestWithParam<Sweep::Case>
{
};

// One step away from the value, whatever kind of scalar it is.
PropertyTree Bumped(const PropertyTree& value)
{
    // Maps, lists and null trees are returned unchanged, so only scalar properties are moved.
    if (!value.isScalar())
        return value;
    const PropertyTreeScalar& scalar = value.getScalar();
    switch (scalar.kind()) {
    case PropertyTreeScalar::Kind::Bool:
        // toInt gives 0 or 1 for a bool, so the negation flips it.
        return Value(!scalar.toInt());
    case PropertyTreeScalar::Kind::Int:
        return Value(scalar.toInt() + 1);
    case PropertyTreeScalar::Kind::Double:
        return Value(scalar.toDouble() + 1.0);
    case PropertyTreeScalar::Kind::String:
        return value;
    }
    return value;
}

TEST(RegistrySweepTable, HasOneRowPerRegisteredClass)
{
    // Compares against the ids present at load, not the live registry, so ids registered by tests
    // never need a row.
    std::set<std::string> registered(kLoadedIds.begin(), kLoadedIds.end());
    // The simple wrapper is never equal, by design, and has no record of its own.
    registered.erase(EffectSettingsSimple::CLASS_ID);
    std::set<std::string> rows;
    for (const Sweep::Case& row : Sweep::AllCases())
        EXPECT_TRUE(rows.insert(row.classId).second) << "two rows for " << row.classId;
    EXPECT_EQ(rows, registered);
}

TEST_P(RegistrySweep, DefaultsCloneRoundTripAndPropertyAccess)
{
    const Sweep::Case& row = GetParam();
    const std::shared_ptr<IEffectSettings> effect = IEffectSettings::CreateEffectSettings(row.classId);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->GetClassId(), row.classId);
    // The record held by the effect must report the same class id as its wrapper.
    EXPECT_EQ(effect->GetEffectSettings().GetClassId(), row.classId);

    const auto clone = effect->Clone();
    EXPECT_TRUE(*clone == *effect);
    // Clone and reload must produce the same dynamic type as the original, as reported by
    // DynamicType.
    EXPECT_EQ(DynamicType(clone), DynamicType(effect));

    PropertyTree saved;
    effect->Serialize(saved);
    // row.saved fixes the exact default output of the plain Serialize, which writes no "name" key.
    EXPECT_EQ(saved, row.saved);
    const PropertyTree savedPtr = SavedPtr(effect);
    EXPECT_EQ(savedPtr["name"], Value(row.classId));
    const auto loaded = LoadedEffect(savedPtr);
    EXPECT_TRUE(*loaded == *effect) << savedPtr;
    EXPECT_EQ(DynamicType(loaded), DynamicType(effect));

    const auto access = effect->GetPropertyAccess();
    // Classes on the named list must have neither a property access nor a properties entry in
    // their row.
    if (kWithoutPropertyAccess.count(row.classId) != 0) {
        EXPECT_FALSE(access);
        EXPECT_FALSE(row.properties);
        return;
    }
    ASSERT_TRUE(access) << "every class outside the named list is accessed by property name";
    ASSERT_TRUE(row.properties);
    std::vector<std::string> expectedNames;
    // The expected names follow the iteration order of row.properties, so GetPropertyNames must
    // list them in that same order.
    for (const auto& [name, value] : row.properties->getMap()) {
        expectedNames.push_back(name);
        EXPECT_EQ(access->GetProperty(name), value) << name;
    }
    const std::vector<std::string> names = access->GetPropertyNames();
    EXPECT_EQ(names, expectedNames);
    // An unknown name reads as a null tree rather than throwing.
    EXPECT_TRUE(access->GetProperty("noSuchProperty").isNull());

    // Writing each property back with its own value must leave the effect equal to the untouched
    // clone.
    for (const std::string& name : names) {
        access->SetProperty(name, access->GetProperty(name));
        EXPECT_TRUE(*effect == *clone) << name;
    }

    // Every scalar moved one step must survive a save and load in its own property.
    for (const std::string& name : names)
        access->SetProperty(name, Bumped(access->GetProperty(name)));
    // Every property has now been bumped; the saved tree is streamed on failure so the lost value
    // can be seen.
    const PropertyTree perturbedTree = SavedPtr(effect);
    const auto reloaded = LoadedEffect(perturbedTree);
    EXPECT_TRUE(*reloaded == *effect) << perturbedTree;
    // Reads through GetPropertyAccess on a const reference, so values must be readable without
    // mutable access.
    const auto reloadedAccess = std::as_const(*reloaded).GetPropertyAccess();
    for (const std::string& name : names)
        EXPECT_EQ(reloadedAccess->GetProperty(name), access->GetProperty(name)) << name;
    // The clone taken at the start kept its own record.
    EXPECT_TRUE(*clone == *IEffectSettings::CreateEffectSettings(row.classId));
}

// Replaces every floating-point scalar in tree by value; false when it held none.
bool ReplaceNumbers(PropertyTree& tree, double value)
{
    // Only Double scalars are replaced; ints, bools and strings report false.
    if (tree.isScalar()) {
        if (tree.getScalar().kind() != PropertyTreeScalar::Kind::Double)
            return false;
        tree = Value(value);
        return true;
    }
    // The recursive call sits left of the || so every element is visited even after an earlier one
    // was replaced.
    bool replaced = false;
    if (tree.isMap()) {
        for (auto& [key, element] : tree.getMap())
            replaced = ReplaceNumbers(element, value) || replaced;
    } else if (tree.isList()) {
        for (PropertyTree& element : tree.getList())
            replaced = ReplaceNumbers(element, value) || replaced;
    }
    return replaced;
}

// Checks self-equality, equality with a clone, equality with a save-and-load copy, and
// self-equality of that copy; what labels each failure.
void ExpectEqualToItsCopies(const std::shared_ptr<IEffectSettings>& effect, const std::string& what)
{
    EXPECT_TRUE(*effect == *effect) << what;
    EXPECT_TRUE(*effect->Clone() == *effect) << what;
    const PropertyTree saved = SavedPtr(effect);
    const auto loaded = LoadedEffect(saved);
    EXPECT_TRUE(*loaded == *effect) << what << ": " << saved;
    EXPECT_TRUE(*loaded == *loaded) << what << ": " << saved;
}

// Only a NaN is never equal: an infinite number equals itself, its clone and its reload.
TEST_P(RegistrySweep, InfinitiesEqualThemselvesTheirCloneAndTheirReload)
{
    const Sweep::Case& row = GetParam();
    for (const double infinity :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        // Rows without properties are driven through Deserialize of row.unsavedNumbers with every
        // double replaced at once.
        if (!row.properties) {
            PropertyTree tree = row.unsavedNumbers;
            // A tree holding no double has nothing to make infinite for this class.
            if (!ReplaceNumbers(tree, infinity))
                continue;
            const std::shared_ptr<IEffectSettings> effect = IEffectSettings::CreateEffectSettings(row.classId);
            effect->Deserialize(tree);
            // std::to_string prints the two values as "inf" and "-inf".
            ExpectEqualToItsCopies(effect, std::to_string(infinity));
            continue;
        }
        // Each property holding a double gets the infinity on its own, on a fresh effect, so a
        // failure names one property.
        for (const auto& [name, defaultValue] : row.properties->getMap()) {
            PropertyTree value = defaultValue;
            if (!ReplaceNumbers(value, infinity))
                continue;
            const std::shared_ptr<IEffectSettings> effect = IEffectSettings::CreateEffectSettings(row.classId);
            // The key is copied into a std::string that serves both as the property name and in
            // the failure label.
            const std::string property(name);
            effect->GetPropertyAccess()->SetProperty(property, value);
            ExpectEqualToItsCopies(effect, property + " = " + std::to_string(infinity));
        }
    }
}

// One instance of each sweep test per row of Sweep::AllCases, named by TestName.
INSTANTIATE_TEST_SUITE_P(Registered, RegistrySweep, testing::ValuesIn(Sweep::AllCases()), TestName);

TEST(Registry, IsFilledAtLoadWithKnownIdsOnly)
{
    // A non-empty list shows that classes register themselves while the library loads.
    ASSERT_FALSE(kLoadedIds.empty());
    const std::set<std::string> canonical = CanonicalIds();
    // The canonical file must list exactly 94 distinct ids.
    ASSERT_EQ(canonical.size(), 94u);
    for (const std::string& id : kLoadedIds) {
        EXPECT_FALSE(id.empty());
        // count on a set is 0 or 1, so this fails for any loaded id the canonical list does not
        // name.
        EXPECT_EQ(canonical.count(id), 1u) << id;
    }
}

TEST(Registry, HoldsEveryCanonicalId)
{
    const std::set<std::string> registered(kLoadedIds.begin(), kLoadedIds.end());
    std::string missing;
    // Missing ids are joined with single spaces so one failure message shows them all.
    for (const std::string& id : CanonicalIds()) {
        if (registered.count(id) == 0)
            missing += (missing.empty() ? "" : " ") + id;
    }
    EXPECT_EQ(missing, "") << "every canonical class id is registered";
}

TEST(Registry, CreatesTheClassOfTheId)
{
    // dynamic_pointer_cast yields null if the factory for the id built some other class.
    EXPECT_NE(std::dynamic_pointer_cast<AcidSettings>(IEffectSettings::CreateEffectSettings("EFFECT_ACID")), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<EmptySettings>(IEffectSettings::CreateEffectSettings("EFFECT_EMPTY")), nullptr);
    const auto simple =
        std::dynamic_pointer_cast<EffectSettingsSimple>(IEffectSettings::CreateEffectSettings("effectSettingsSimple"));
    ASSERT_NE(simple, nullptr);
    // The simple wrapper takes one input but holds no record, so asking for its settings throws
    // std::logic_error.
    EXPECT_EQ(simple->GetInputType(), IEffectSettings::OneInput);
    EXPECT_THROW(simple->GetEffectSettings(), std::logic_error);
}

TEST(Registry, UnknownIdsAreRefusedWithTheirExactText)
{
    // Lookup is case-sensitive, and the empty id gets the same message with nothing between the
    // parentheses.
    for (const std::string id : {"EFFECT_GUIDED_FILTER", "EFFECT_MATTING", "effect_acid", ""}) {
        EXPECT_EQ(UnknownTypeDescription([&] { IEffectSettings::CreateEffectSettings(id); }),
                  "Unknown Effect Setting type (" + id + ")!");
    }
}

TEST(Registry, DuplicatesAreRefusedAndTheFirstEntryStays)
{
    // A second factory for an existing id is refused with this description.
    EXPECT_EQ(UnknownTypeDescription([] {
                  IEffectSettings::RegisterFactory("EFFECT_ACID", [] { return EmptySettings::CreateBase(); });
              }),
              "Duplicate class id (EFFECT_ACID)!");
    // The first factory registered for EFFECT_ACID still builds AcidSettings.
    EXPECT_NE(std::dynamic_pointer_cast<AcidSettings>(IEffectSettings::CreateEffectSettings("EFFECT_ACID")), nullptr);

    const auto made = AcidSettings::CreateBase();
    // The factory returns the same pointer each call, and pointer equality shows that
    // CreateEffectSettings hands back exactly what the factory made.
    IEffectSettings::RegisterFactory("Test.Registered", [made] { return made; });
    EXPECT_EQ(IEffectSettings::CreateEffectSettings("Test.Registered"), made);
    EXPECT_THROW(IEffectSettings::RegisterFactory("Test.Registered", [made] { return made; }), Tarsel::Exception);

    // An empty std::function is accepted at registration and only fails when it is called.
    IEffectSettings::RegisterFactory("Test.EmptyFunction", {});
    EXPECT_THROW(IEffectSettings::CreateEffectSettings("Test.EmptyFunction"), std::bad_function_call);
}

TEST(Registry, ExceptionsTravelAsTheSystemException)
{
    try {
        IEffectSettings::CreateEffectSettings("nope");
        FAIL();
    } catch (const std::exception& e) {
        // what() returns the description text, and the object is also a boost::exception.
        EXPECT_STREQ(e.what(), "Unknown Effect Setting type (nope)!");
        EXPECT_NE(dynamic_cast<const boost::exception*>(&e), nullptr);
    }
}

// ---------------------------------------------------------------------------------------
// Polymorphic save and load.

TEST(PolymorphicIo, NameIsWrittenLastBesideTheKeys)
{
    // Default values write only the name; a changed radius adds its own key.
    EXPECT_EQ(SavedPtr(AcidSettings::CreateBase()), Map({{"name", Value("EFFECT_ACID")}}));
    Proc::SettingsEffectAcid record;
    record.SetRadius(3);
    EXPECT_EQ(SavedPtr(AcidSettings::Create(record)), Map({{"name", Value("EFFECT_ACID")}, {"radius", Value(3)}}));

    PropertyTree tree = Map({{"stale", Value(1)}});
    // Saving a null pointer resets the tree to null and drops the stale key.
    EffectSettings::SerializePtr(tree, nullptr);
    EXPECT_TRUE(tree.isNull());
}

TEST(PolymorphicIo, LoadingFailuresLeaveThePointerAsSpecified)
{
    const std::shared_ptr<IEffectSettings> before = EmptySettings::CreateBase();
    std::shared_ptr<IEffectSettings> effect = before;

    try {
        // A tree without "name" throws std::out_of_range with this message and leaves the pointer
        // untouched.
        EffectSettings::DeserializePtr(Map({{"radius", Value(3)}}), effect);
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "invalid map<K, T> key");
    }
    EXPECT_EQ(effect, before);

    EXPECT_THROW(EffectSettings::DeserializePtr(Map({{"name", Value("nope")}}), effect), Tarsel::Exception);
    EXPECT_EQ(effect, before);

    // The new object is stored before it reads itself.
    EXPECT_THROW(EffectSettings::DeserializePtr(Map({{"name", Value("EFFECT_ACID")}, {"sigma", Value("x")}}), effect),
                 std::invalid_argument);
    // The bad sigma fails inside the new object's own load, after it was already stored in effect.
    EXPECT_NE(std::dynamic_pointer_cast<AcidSettings>(effect), nullptr);

    // A null tree sets the pointer to null instead of failing.
    EffectSettings::DeserializePtr(PropertyTree(), effect);
    EXPECT_EQ(effect, nullptr);

    const auto defaults = LoadedEffect(Map({{"name", Value("EFFECT_ACID")}}));
    EXPECT_TRUE(*defaults == AcidSettings());
}

// ---------------------------------------------------------------------------------------
// Effects nested in records, and classes built in another library.

TEST(NestedEffects, PointersAndListsRoundTripWithNullsKept)
{
    // Each nested test registers the test class before any id "TestNest" is used.
    RegisterNestEffect();
    NestRecord record;
    EXPECT_EQ(SavedPtr(NestSettings::Create(record)), Map({{"name", Value("TestNest")}}));

    record.m_inner = AcidOfRadius(2);
    // The null middle element is written as a null tree and read back as a null pointer at index
    // 1.
    record.m_effects = {AcidOfRadius(1), nullptr, EmptySettings::CreateBase()};
    const PropertyTree tree = SavedPtr(NestSettings::Create(record));
    EXPECT_EQ(tree, Map({{"name", Value("TestNest")},
                         {"inner", Map({{"name", Value("EFFECT_ACID")}, {"radius", Value(2)}})},
                         {"effects", List({Map({{"name", Value("EFFECT_ACID")}, {"radius", Value(1)}}), PropertyTree(),
                                           Map({{"name", Value("EFFECT_EMPTY")}})})}}));

    const auto loaded = std::dynamic_pointer_cast<NestSettings>(LoadedEffect(tree));
    ASSERT_NE(loaded, nullptr);
    const NestRecord& read = loaded->GetTypedSettings();
    EXPECT_EQ(read.m_effects.size(), 3u);
    EXPECT_EQ(read.m_effects[1], nullptr);
    // The loaded inner effect is a new object, yet the records compare equal, so NestRecord
    // compares its effects by value.
    EXPECT_NE(read.m_inner, record.m_inner);
    EXPECT_TRUE(read == record);
}

TEST(NestedEffects, AFailingElementKeepsTheEarlierOnes)
{
    RegisterNestEffect();
    NestSettings nest;
    const PropertyTree tree =
        Map({{"effects", List({Map({{"name", Value("EFFECT_EMPTY")}}), Map({{"radius", Value(1)}})})}});
    // The second element has no "name" and throws, but the first has already been appended.
    EXPECT_THROW(nest.Deserialize(tree), std::out_of_range);
    EXPECT_EQ(nest.GetTypedSettings().m_effects.size(), 1u);
}

TEST(NestedEffects, NestingIsBounded)
{
    RegisterNestEffect();
    // nested(1) is a single map, and nested(3) is a map whose "inner" holds a map whose "inner"
    // holds a third.
    const auto nested = [](int depth) {
        PropertyTree tree = Map({{"name", Value("TestNest")}});
        for (int i = 1; i < depth; ++i)
            tree = Map({{"name", Value("TestNest")}, {"inner", tree}});
        return tree;
    };
    // Exactly kMaxNesting levels load; one more level is refused with a Tarsel::Exception.
    EXPECT_NO_THROW(LoadedEffect(nested(EffectSettings::kMaxNesting)));
    EXPECT_THROW(LoadedEffect(nested(EffectSettings::kMaxNesting + 1)), Tarsel::Exception);
}

TEST(NestedEffects, TypesKeepTheirIdentityAcrossLibraries)
{
    RegisterNestEffect();
    const std::shared_ptr<IEffectSettings> made = IEffectSettings::CreateEffectSettings("TestNest");
    EXPECT_NE(dynamic_cast<NestSettings*>(made.get()), nullptr);
    EXPECT_NE(dynamic_cast<const NestRecord*>(&made->GetEffectSettings()), nullptr);
    // Adding, or setting from, an effect of another class throws std::bad_cast rather than
    // converting.
    EXPECT_THROW(made->Add(*AcidOfRadius(1)), std::bad_cast);
    EXPECT_THROW(made->SetEffectSettings(Proc::SettingsEffectAcid()), std::bad_cast);
    // The plugin's equality reaches classes of the framework library.
    EXPECT_FALSE(*made == *AcidOfRadius(1));
}

} // namespace
