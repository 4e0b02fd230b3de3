/*
 * Tests SettingsCore: its default saved tree, a full round trip, copies versus the two pointer
 * constructors, when a loaded tree replaces the custom frame, and the state left when a required
 * key is missing. Populated builds a core that touches every member: an effects list with a null
 * entry, a package name, a resolution, a non-ASCII file name, a named frame, and a memento value
 * of each tree kind. ExpectSameMembers compares member by member; it checks the memento only
 * through the four keys Populated sets, and it requires the actual core to have a frame.
 */
#include "AcidSettings.h"
#include "CoreTestHelpers.h"
#include "CutSettings.h"
#include "EmptySettings.h"
#include "SettingsCore.h"
#include "TreeBuilders.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace PhotoCore;
using namespace CoreTest;
using TestTrees::List;
using TestTrees::Map;
using TestTrees::Value;

namespace {

// Frames made here differ only in their settings name, so the tests can tell frames apart through
// GetSettingsName.
std::shared_ptr<CustomFrameSettings> Frame(const std::string& name)
{
    return std::make_shared<CustomFrameSettings>(Proc::PIX_FMT_BGRA, Conf::FrameInfo{1920, 1080, 1, 1},
                                                 Proc::Color(1, 2, 3, 4), name, "/f/\xc3\xa9.png");
}

SettingsCore Populated()
{
    // The non-const pointer constructor puts this Acid at index 0, ahead of the entries pushed
    // below.
    SettingsCore core(std::shared_ptr<IEffectSettings>(Acid(3)));
    EffectsSettings& effects = core.SettingsEffects();
    effects.Effects().push_back(CutSettings::Create(std::make_shared<Contours>()));
    // This null entry lands at index 2, after the Acid and the cut; the round-trip test expects it
    // to stay null.
    effects.Effects().push_back(nullptr);
    effects.Effects().push_back(EmptySettings::CreateBase());
    effects.PackageSettings().SetPackageName("package");
    core.SettingsPassThrough().SetResolution(300.0);
    core.SettingsGeneral().SetFileName(ioPath("/photos/\xe5\x86\x99\xe7\x9c\x9f \xc3\xa9t\xc3\xa9.jpg"));
    core.SetCustomFrameSettings(Frame("frame"));
    MementoSettings& memento = core.SettingsMemento();
    memento.Set("null", PropertyTree());
    memento.Set("scalar", Value("text"));
    memento.Set("list", List({Value(1), Value(2.5)}));
    memento.Set("map", Map({{"k", Value(true)}}));
    return core;
}

void ExpectSameMembers(const SettingsCore& actual, const SettingsCore& expected)
{
    EXPECT_EQ(actual.SettingsPassThrough().GetResolution(), expected.SettingsPassThrough().GetResolution());
    EXPECT_TRUE(actual.SettingsEffects() == expected.SettingsEffects());
    EXPECT_EQ(actual.SettingsGeneral().GetFileName(), expected.SettingsGeneral().GetFileName());
    // ASSERT stops the helper before it dereferences a null frame; the expected core is assumed to
    // hold one, as Populated does.
    ASSERT_NE(actual.GetCustomFrameSettings(), nullptr);
    EXPECT_EQ(*actual.GetCustomFrameSettings(), *expected.GetCustomFrameSettings());
    for (const char* key : {"null", "scalar", "list", "map"})
        EXPECT_EQ(actual.SettingsMemento().Get(key), expected.SettingsMemento().Get(key)) << key;
}

TEST(SettingsCore, DefaultWritesExactlyTheFourMembers)
{
    EXPECT_EQ(Saved(SettingsCore()), Map({{"passThroughSettings", Map({{"resolution", Value(-1.0)}})},
                                          {"effectSettings", Map({{"packageSettings", Map({})}})},
                                          {"generalFrameSettings", Map({{"fileName", Value("")}})},
                                          {"mementoSettings", Map({})}}));
}

TEST(SettingsCore, PopulatedRoundTripIntoAFreshObject)
{
    const SettingsCore source = Populated();
    const PropertyTree tree = Saved(source);
    SettingsCore loaded;
    loaded.Deserialize(tree);
    ExpectSameMembers(loaded, source);
    // A null effect entry survives the save and load instead of being dropped or replaced.
    EXPECT_EQ(loaded.SettingsEffects().Effects()[2], nullptr);
    // Saving the loaded core must give back the very same tree, so no key is lost or added by the
    // reload.
    EXPECT_EQ(Saved(loaded), tree);
}

TEST(SettingsCore, CopiesAreDeepAndPointerConstructorsDifferInSharing)
{
    const SettingsCore source = Populated();
    const SettingsCore copy(source);
    ExpectSameMembers(copy, source);
    // Different pointers with equal content show that the frame and the effects are cloned, not
    // shared.
    EXPECT_NE(copy.GetCustomFrameSettings(), source.GetCustomFrameSettings());
    EXPECT_NE(copy.SettingsEffects().Effects()[0], source.SettingsEffects().Effects()[0]);

    SettingsCore assigned;
    assigned = source;
    ExpectSameMembers(assigned, source);
    EXPECT_NE(assigned.GetCustomFrameSettings(), source.GetCustomFrameSettings());
    // Assigning a frameless core clears the target's frame instead of keeping it.
    assigned = SettingsCore();
    EXPECT_EQ(assigned.GetCustomFrameSettings(), nullptr) << "assigning a core without a frame removes it";

    const std::shared_ptr<IEffectSettings> effect = Acid(1);
    EXPECT_EQ(SettingsCore(effect).SettingsEffects().Effects().at(0), effect) << "a non-const pointer is shared";
    const std::shared_ptr<const IEffectSettings> constEffect = effect;
    const SettingsCore cloned(constEffect);
    EXPECT_NE(cloned.SettingsEffects().Effects().at(0), effect) << "a const pointer is cloned";
    EXPECT_TRUE(*cloned.SettingsEffects().Effects().at(0) == *effect);
    // For a null pointer the non-const constructor still stores one (null) entry, while the const
    // constructor stores none: sizes 1 and 0.
    EXPECT_EQ(SettingsCore(std::shared_ptr<IEffectSettings>()).SettingsEffects().Effects().size(), 1u);
    EXPECT_EQ(SettingsCore(std::shared_ptr<const IEffectSettings>()).SettingsEffects().Effects().size(), 0u);
}

TEST(SettingsCore, CustomFrameIsReplacedOnlyByAPresentKey)
{
    SettingsCore core;
    const auto first = Frame("first");
    core.SetCustomFrameSettings(first);
    PropertyTree tree = Saved(core);
    ASSERT_TRUE(tree.contains("customFrameSettings"));

    core.SetCustomFrameSettings(nullptr);
    // Serializing into a tree that already holds customFrameSettings does not remove that key when
    // the core has no frame.
    core.Serialize(tree);
    EXPECT_TRUE(tree.contains("customFrameSettings")) << "a reused tree keeps the old frame's sub-tree";

    SettingsCore reader;
    reader.SetCustomFrameSettings(Frame("kept"));
    const auto fetched = reader.GetCustomFrameSettings();
    // The default core's saved tree has no customFrameSettings key, so reading it leaves the same
    // frame object in place.
    reader.Deserialize(Saved(SettingsCore()));
    EXPECT_EQ(reader.GetCustomFrameSettings(), fetched) << "an absent key keeps the frame";

    reader.Deserialize(tree);
    EXPECT_NE(reader.GetCustomFrameSettings(), fetched) << "a present key makes a new frame";
    EXPECT_EQ(reader.GetCustomFrameSettings()->GetSettingsName(), "first");
    // A present key installs a new frame object instead of writing into the existing one, so
    // holders of the old pointer see no change.
    EXPECT_EQ(fetched->GetSettingsName(), "kept") << "a frame fetched before is not changed";
}

TEST(SettingsCore, MissingMementoFailsAfterTheEarlierMembers)
{
    PropertyTree tree = Saved(Populated());
    // Without mementoSettings, Deserialize throws std::out_of_range from the map lookup. The
    // checks that follow show the load is not atomic.
    tree.getMap().erase("mementoSettings");
    SettingsCore core;
    core.SettingsMemento().Set("old", Value(1));
    try {
        core.Deserialize(tree);
        FAIL() << "mementoSettings is required";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "invalid map<K, T> key");
    }
    // Pass-through, effects and general frame were already read and keep the loaded values. The
    // memento still holds its old key. The frame, though present in the tree, was not applied, so
    // reading stopped before it.
    EXPECT_EQ(core.SettingsPassThrough().GetResolution(), 300.0);
    EXPECT_EQ(core.SettingsEffects().Effects().size(), 4u);
    EXPECT_EQ(core.SettingsGeneral().GetFileName(), Populated().SettingsGeneral().GetFileName());
    EXPECT_TRUE(core.SettingsMemento().Exists("old"));
    EXPECT_EQ(core.GetCustomFrameSettings(), nullptr);
}

} // namespace
