/*
 * Tests a record holding a list of FaceItem pairs, each a face and a shared effect pointer that
 * may be null, plus a current-face index. Acid builds effects told apart by radius,
 * FaceWithOutline builds faces told apart by one coordinate, and Package assembles a package from
 * such pairs. The tests show that copy construction, assignment, Clone and SetFaces from another
 * package each give every non-null effect a fresh clone, while the value constructor, SetFaces
 * with the package's own list and self-assignment keep the same effect objects. Moving behaves
 * like copying. Package equality compares effects by value, but FaceItem's own == compares effect
 * pointers.
 */
#include "AcidSettings.h"
#include "RecordTestSupport.h"
#include "SettingsEffectFacePackage.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using PhotoCore::AcidSettings;
using PhotoCore::IEffectSettings;
using PhotoCore::SettingsEffectFacePackage;
using FaceItem = PhotoCore::SettingsEffectFacePackage::FaceItem;
using RecordTests::Points;

namespace {

// The radius is the one value the tests use to tell effects apart or to see a change go through.
std::shared_ptr<IEffectSettings> Acid(std::int32_t radius)
{
    Proc::SettingsEffectAcid record;
    record.SetRadius(radius);
    return std::make_shared<AcidSettings>(record);
}

std::int32_t RadiusOf(const std::shared_ptr<IEffectSettings>& effect)
{
    // The reference dynamic_cast throws std::bad_cast for an effect that is not AcidSettings; only
    // effects made by Acid reach here.
    return dynamic_cast<const AcidSettings&>(*effect).GetTypedSettings().GetRadius();
}

// A two-point outline starting at x, so faces built with different x compare unequal.
Proc::Face FaceWithOutline(std::int32_t x)
{
    Proc::Face face;
    face.m_outline.m_contour = Points({{x, 1}, {x + 1, 2}});
    return face;
}

// Items built in place, so that they hold exactly the effects given.
SettingsEffectFacePackage Package(std::size_t index,
                                  std::vector<std::pair<Proc::Face, std::shared_ptr<IEffectSettings>>> items)
{
    std::vector<FaceItem> list;
    list.reserve(items.size());
    for (auto& [face, effect] : items)
        list.emplace_back(face, effect);
    // The list is moved in; the value-constructor test shows the package keeps these effect
    // pointers as given rather than cloning them.
    return SettingsEffectFacePackage(index, std::move(list));
}

// Two items, one with an effect and one without; the index lies beyond the list on purpose.
SettingsEffectFacePackage Source()
{
    // Index 5 with two items shows copies carry the index unchanged; radius 2 is what the copy
    // test reads back to prove the source was not touched.
    return Package(5, {{FaceWithOutline(10), Acid(2)}, {FaceWithOutline(20), nullptr}});
}

TEST(FacePackage, ValueConstructorKeepsTheGivenEffects)
{
    const std::shared_ptr<IEffectSettings> effect = Acid(4);
    std::vector<FaceItem> items;
    items.emplace_back(FaceWithOutline(1), effect);
    const SettingsEffectFacePackage package(1, std::move(items));

    // The test expects the list to have been moved out of items rather than copied.
    EXPECT_TRUE(items.empty());
    ASSERT_EQ(package.GetFaces().size(), 1u);
    // The same pointer: unlike the copy paths below, the value constructor does not clone.
    EXPECT_EQ(package.GetFaces()[0].effect, effect);
    EXPECT_EQ(package.GetCurrentFace(), 1u);
}

TEST(FacePackage, CopiesCloneEveryNestedEffect)
{
    struct Case
    {
        const char* name;
        // A plain function pointer, which the captureless lambdas below convert to.
        SettingsEffectFacePackage (*copy)(const SettingsEffectFacePackage& source);
    };
    const Case cases[] = {
        {"copy_constructor", [](const SettingsEffectFacePackage& s) { return SettingsEffectFacePackage(s); }},
        {"assignment_over_empty",
         [](const SettingsEffectFacePackage& s) {
             SettingsEffectFacePackage target;
             target = s;
             return target;
         }},
        {"assignment_over_longer_list",
         [](const SettingsEffectFacePackage& s) {
             // The target starts with three items, so assignment must end with exactly the
             // source's two.
             SettingsEffectFacePackage target = Package(0, {{{}, Acid(7)}, {{}, Acid(8)}, {{}, nullptr}});
             target = s;
             return target;
         }},
        {"assignment_over_same_length",
         [](const SettingsEffectFacePackage& s) {
             // Same length, but null where the source has an effect and an effect where it has
             // null, so assignment must create and drop effects place by place.
             SettingsEffectFacePackage target = Package(0, {{{}, nullptr}, {{}, Acid(8)}});
             target = s;
             return target;
         }},
        {"clone",
         [](const SettingsEffectFacePackage& s) {
             const std::unique_ptr<Proc::Settings> clone(s.Clone());
             // The package is copied out of the clone before the unique_ptr frees it, so this path
             // also passes through the copy constructor.
             return dynamic_cast<const SettingsEffectFacePackage&>(*clone);
         }},
        {"set_faces",
         [](const SettingsEffectFacePackage& s) {
             SettingsEffectFacePackage target = Package(0, {{{}, Acid(9)}});
             // SetFaces with another package's list must clone the effects too, since the checks
             // below expect a pointer different from the source's.
             target.SetFaces(s.GetFaces());
             target.SetCurrentFace(s.GetCurrentFace());
             return target;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh source for every case, because each pass changes its copy's effect at the end.
        const SettingsEffectFacePackage source = Source();
        const SettingsEffectFacePackage copy = c.copy(source);

        EXPECT_TRUE(copy == source);
        EXPECT_EQ(copy.GetCurrentFace(), 5u);
        ASSERT_EQ(copy.GetFaces().size(), 2u);
        const FaceItem& withEffect = copy.GetFaces()[0];
        ASSERT_NE(withEffect.effect, nullptr);
        // A different object of equal value, so the copy holds a clone rather than the source's
        // shared pointer.
        EXPECT_NE(withEffect.effect, source.GetFaces()[0].effect);
        EXPECT_TRUE(*withEffect.effect == *source.GetFaces()[0].effect);
        EXPECT_TRUE(withEffect.face == source.GetFaces()[0].face);
        // A null effect stays null in the copy rather than being filled in.
        EXPECT_EQ(copy.GetFaces()[1].effect, nullptr);

        // Changing the copy's effect leaves the source's alone.
        dynamic_cast<AcidSettings&>(*withEffect.effect).GetTypedSettings().SetRadius(99);
        EXPECT_EQ(RadiusOf(source.GetFaces()[0].effect), 2);
        // Package equality compares effects by value, so radius 99 against 2 makes the two differ.
        EXPECT_FALSE(copy == source);
    }
}

TEST(FacePackage, OwnListAndSelfAssignmentChangeNothing)
{
    SettingsEffectFacePackage package = Source();
    // The raw address shows whether the effect object was replaced, which comparing values could
    // not.
    const IEffectSettings* effect = package.GetFaces()[0].effect.get();

    package.SetFaces(package.GetFaces());
    // SetFaces given the package's own list leaves the existing effect objects in place.
    EXPECT_EQ(package.GetFaces()[0].effect.get(), effect);

    SettingsEffectFacePackage& self = package;
    package = self;
    // Self-assignment also keeps the effect object, the item count and the index.
    EXPECT_EQ(package.GetFaces()[0].effect.get(), effect);
    EXPECT_EQ(package.GetFaces().size(), 2u);
    EXPECT_EQ(package.GetCurrentFace(), 5u);
}

TEST(FacePackage, MovedFromPackageKeepsItsFaces)
{
    SettingsEffectFacePackage source = Source();
    const IEffectSettings* effect = source.GetFaces()[0].effect.get();

    // Both moves below read the same source, so the checks show each one left it intact.
    SettingsEffectFacePackage constructed(std::move(source));
    SettingsEffectFacePackage assigned;
    assigned = std::move(source);

    ASSERT_EQ(source.GetFaces().size(), 2u);
    EXPECT_EQ(source.GetFaces()[0].effect.get(), effect);
    EXPECT_EQ(source.GetCurrentFace(), 5u);
    EXPECT_TRUE(constructed == source);
    EXPECT_TRUE(assigned == source);
    // The moved-to package holds a clone, so the move constructor copied the effect as well.
    EXPECT_NE(constructed.GetFaces()[0].effect.get(), effect);
}

TEST(FacePackage, Equality)
{
    struct Case
    {
        const char* name;
        SettingsEffectFacePackage left;
        SettingsEffectFacePackage right;
        bool equal;
    };
    // One effect object shared by both sides of a case, to check pointer-equal effects.
    const std::shared_ptr<IEffectSettings> shared = Acid(3);
    const Case cases[] = {
        {"distinct_effects_with_equal_values", Package(0, {{FaceWithOutline(1), Acid(3)}}),
         Package(0, {{FaceWithOutline(1), Acid(3)}}), true},
        {"the_same_effect_object", Package(0, {{{}, shared}}), Package(0, {{{}, shared}}), true},
        {"both_without_effect", Package(0, {{{}, nullptr}}), Package(0, {{{}, nullptr}}), true},
        {"index_differs", Package(0, {{{}, Acid(3)}}), Package(1, {{{}, Acid(3)}}), false},
        {"effect_values_differ", Package(0, {{{}, Acid(3)}}), Package(0, {{{}, Acid(4)}}), false},
        {"one_side_without_effect", Package(0, {{{}, Acid(3)}}), Package(0, {{{}, nullptr}}), false},
        {"list_is_a_prefix", Package(0, {{{}, Acid(3)}, {{}, nullptr}}), Package(0, {{{}, Acid(3)}}), false},
        {"same_items_other_order", Package(0, {{FaceWithOutline(1), nullptr}, {FaceWithOutline(2), nullptr}}),
         Package(0, {{FaceWithOutline(2), nullptr}, {FaceWithOutline(1), nullptr}}), false},
        {"faces_differ_in_a_frame_point",
         [] {
             // Only a frame point differs from a default face, so face equality must cover frame
             // points.
             Proc::Face face;
             face.m_framePoints.second = {0, 1};
             return Package(0, {{face, nullptr}});
         }(),
         Package(0, {{{}, nullptr}}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is checked in both directions and through ==, != and IsEqualTo, so all of them
        // must agree.
        EXPECT_EQ(c.left == c.right, c.equal);
        EXPECT_EQ(c.right == c.left, c.equal);
        EXPECT_EQ(c.left != c.right, !c.equal);
        EXPECT_EQ(c.left.IsEqualTo(c.right), c.equal);
        EXPECT_EQ(c.right.IsEqualTo(c.left), c.equal);
    }
}

TEST(FacePackageItem, EqualOnlyWithTheSameEffectObject)
{
    const std::shared_ptr<IEffectSettings> effect = Acid(3);
    // FaceItem's == compares the effect pointer, unlike the package, and its copy constructor
    // clones the effect.
    const FaceItem item(FaceWithOutline(1), effect);
    const FaceItem copy(item);

    // The copy's effect is a clone, so its pointer differs and the item compares unequal to its
    // source even with an equal face.
    EXPECT_NE(copy.effect, effect);
    EXPECT_FALSE(copy == item);
    EXPECT_TRUE(FaceItem(FaceWithOutline(1), effect) == item);
    EXPECT_FALSE(FaceItem(FaceWithOutline(2), effect) == item);
    // Default items compare equal, both having default faces and equal default effect pointers.
    EXPECT_TRUE(FaceItem() == FaceItem());
}

} // namespace
