/*
 * Tests the face-landmark effects (glare removal's face tree, face detection, the face package,
 * eye extending and face thinning), the neural records, and the shape mask, background removal,
 * segmentation, inpaint and blend settings. Points builds landmark lists. SavedFace and LoadedFace
 * pass a face through glare removal's "face" key, loading over a record that already holds other
 * landmarks so that resets become visible. The EffectLoad and EffectSave suites are fed table rows
 * through INSTANTIATE_TEST_SUITE_P. EffectSettingsTestAccess reads the private input kind. Across
 * these tests the code writes only non-default values, resets absent keys on load, deep-copies
 * package items, bounds nesting depth and leaves some fields out of equality.
 */
#include "AcidEffect.h"
#include "AcidSettings.h"
#include "AlphaExtractorSettings.h"
#include "AutoGlareRemoveSettings.h"
#include "BlendSettings.h"
#include "DeepNeuralSettings.h"
#include "DynamicType.h"
#include "EffectCases.h"
#include "EffectSettings.h"
#include "EyeExtendingSettings.h"
#include "FaceDetectionSettings.h"
#include "FacePackageSettings.h"
#include "FaceThinningSettings.h"
#include "ImageInpainterSettings.h"
#include "InpaintSettings.h"
#include "MattingSettings.h"
#include "RemoveBackgroundSettings.h"
#include "SegmentationSettings.h"
#include "ShapeMaskSettings.h"
#include "Tarsel/Exception.h"
#include "TreeBuilders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <typeinfo>
#include <vector>

namespace PhotoCore {
// Reaches the private input kind of the interface (the same definition as the framework tests').
struct EffectSettingsTestAccess
{
    // GetInputType is private, so the tests reach it through this struct in PhotoCore.
    static IEffectSettings::InputType InputType(const IEffectSettings& effect) { return effect.GetInputType(); }
};
} // namespace PhotoCore

using namespace PhotoCore;
using namespace EffectCases;
using TestTrees::List;
using TestTrees::Map;
using TestTrees::Point;
using TestTrees::Value;

namespace {

// Keeps the pairs in the order given, because contour order is part of equality.
std::vector<Proc::FacePoint> Points(std::initializer_list<std::pair<std::int32_t, std::int32_t>> xy)
{
    std::vector<Proc::FacePoint> points;
    for (const auto& [x, y] : xy) {
        Proc::FacePoint point;
        point.m_x = x;
        point.m_y = y;
        points.push_back(point);
    }
    return points;
}

// Glare removal holds exactly one face, so its saved tree is the face tree under "face".
PropertyTree SavedFace(const Proc::Face& face)
{
    Proc::SettingsEffectAutoGlareRemove record;
    record.SetFace(face);
    return Saved(AutoGlareRemoveSettings(record));
}

// Loads over a record that already holds before, so a test can see which parts a load resets and
// which it keeps.
Proc::Face LoadedFace(const Proc::Face& before, const PropertyTree& tree)
{
    Proc::SettingsEffectAutoGlareRemove record;
    record.SetFace(before);
    AutoGlareRemoveSettings effect(record);
    effect.Deserialize(tree);
    return effect.GetTypedSettings().GetFace();
}

// ---------------------------------------------------------------------------------------
// The tree form of a face, through glare removal's "face".

struct FaceSaveRow
{
    const char* name;
    void (*change)(Proc::Face&);
    PropertyTree face;
};

// Each row changes one landmark and expects only that path to be written. A point is written when
// it differs from its default, but each coordinate is left out when it is zero. The pupil's
// default is (−1, −1), so (0, −1) writes y alone and (0, 0) writes an empty map.
TEST(FaceTree, WritesOnlyWhatDiffersFromTheDefaults)
{
    const FaceSaveRow rows[] = {
        {"left_pupil_only", [](Proc::Face& f) { f.m_eyes.m_left.m_pupil.m_point = Points({{120, 80}})[0]; },
         Map({{"eyes", Map({{"left", Map({{"pupil", Map({{"point", Point(120, 80)}})}})}})}})},
        {"right_eyebrow_three_points_in_order",
         [](Proc::Face& f) { f.m_eyebrows.m_right.m_contour = Points({{3, 1}, {1, 2}, {2, -7}}); },
         Map({{"eyebrows", Map({{"right", Map({{"contour", List({Point(3, 1), Point(1, 2), Point(2, -7)})}})}})}})},
        {"zero_point_is_an_empty_map_and_zero_x_is_left_out",
         [](Proc::Face& f) { f.m_outline.m_contour = Points({{0, 0}, {0, 5}}); },
         Map({{"outline", Map({{"contour", List({Map({}), Map({{"y", Value(5)}})})}})}})},
        {"pupil_at_0_minus1_writes_y_alone",
         [](Proc::Face& f) { f.m_eyes.m_right.m_pupil.m_point = Points({{0, -1}})[0]; },
         Map({{"eyes", Map({{"right", Map({{"pupil", Map({{"point", Map({{"y", Value(-1)}})}})}})}})}})},
        {"pupil_at_origin_writes_an_empty_point",
         [](Proc::Face& f) { f.m_eyes.m_left.m_pupil.m_point = Points({{0, 0}})[0]; },
         Map({{"eyes", Map({{"left", Map({{"pupil", Map({{"point", Map({})}})}})}})}})},
        {"frame_point", [](Proc::Face& f) { f.m_framePoints.second = Points({{4, 0}})[0]; },
         Map({{"framePoints", Map({{"second", Map({{"x", Value(4)}})}})}})},
    };
    EXPECT_EQ(SavedFace(Proc::Face()), Map({}));
    for (const FaceSaveRow& row : rows) {
        Proc::Face face;
        row.change(face);
        const PropertyTree saved = SavedFace(face);
        EXPECT_EQ(saved, Map({{"face", row.face}})) << row.name;
        // Read back with reset over a face full of other landmarks.
        Proc::Face other;
        other.m_mouth.m_outer.m_contour = Points({{9, 9}});
        other.m_eyes.m_right.m_pupil.m_point = Points({{7, 7}})[0];
        EXPECT_EQ(LoadedFace(other, saved), face) << row.name;
    }
}

// A list replaces the contour as a whole: five points become two, and the point missing its x
// reads x as 0. A scalar or a map in place of the list leaves the old five points in place.
TEST(FaceTree, ReadsListsAsListsAndLeavesOtherNodesAlone)
{
    Proc::Face five;
    five.m_outline.m_contour = Points({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}});
    five.m_mouth.m_inner.m_contour = Points({{6, 6}});

    const Proc::Face two = LoadedFace(
        five, Map({{"face", Map({{"outline", Map({{"contour", List({Point(-3, 4), Map({{"y", Value(8)}})})}})}})}}));
    EXPECT_EQ(two.m_outline.m_contour, Points({{-3, 4}, {0, 8}}));
    EXPECT_TRUE(two.m_mouth.m_inner.m_contour.empty()) << "absent parts take their defaults";

    for (const PropertyTree& notAList : {Value(3), Map({{"x", Value(1)}})}) {
        const Proc::Face kept = LoadedFace(five, Map({{"face", Map({{"outline", Map({{"contour", notAList}})}})}}));
        EXPECT_EQ(kept.m_outline.m_contour, five.m_outline.m_contour);
    }
}

// GetProperty writes the whole face, defaults included: pupil (−1, −1), frame points at the origin
// and empty contours.
TEST(FaceTree, PropertyAccessWritesTheWholeFaceAndSetsOnlyWhatItIsGiven)
{
    AutoGlareRemoveSettings effect;
    const auto access = effect.GetPropertyAccess();
    EXPECT_EQ(access->GetPropertyNames(), std::vector<std::string>{"face"});
    const PropertyTree full = access->GetProperty("face");
    const PropertyTree contour = Map({{"contour", List({})}});
    EXPECT_EQ(full["eyes"]["left"],
              Map({{"contour", contour}, {"pupil", Map({{"point", Point(-1, -1)}})}}));
    EXPECT_EQ(full["framePoints"], Map({{"first", Point(0, 0)}, {"second", Point(0, 0)}}));
    EXPECT_EQ(full["nose"], Map({{"vertical", contour}, {"horizontal", contour}}));

    Proc::Face face;
    face.m_outline.m_contour = Points({{1, 2}});
    effect.GetTypedSettings().SetFace(face);
    // Setting "face" merges, so the outline set just before survives beside the new mouth contour.
    access->SetProperty("face", Map({{"mouth", Map({{"outer", Map({{"contour", List({Point(5, 6)})}})}})}}));
    face.m_mouth.m_outer.m_contour = Points({{5, 6}});
    EXPECT_EQ(effect.GetTypedSettings().GetFace(), face);

    // "outline" is not a property of this effect: setting it changes nothing, and reading it gives
    // null.
    access->SetProperty("outline", Map({}));
    EXPECT_TRUE(access->GetProperty("outline").isNull());
    EXPECT_EQ(effect.GetTypedSettings().GetFace(), face);

    // An empty map resets the whole face, unlike SetProperty.
    effect.Deserialize(Map({}));
    EXPECT_EQ(effect.GetTypedSettings().GetFace(), Proc::Face());
}

// Glare removal is empty until the face holds a landmark. b starts from the same face and reloads
// a's saved tree, so the two compare equal.
TEST(FaceEffects, EqualityAndEmptiness)
{
    Proc::SettingsEffectAutoGlareRemove glare;
    EXPECT_TRUE(glare.IsEmpty());
    Proc::Face face;
    face.m_nose.m_vertical.m_contour = Points({{1, 1}});
    glare.SetFace(face);
    EXPECT_FALSE(glare.IsEmpty());
    AutoGlareRemoveSettings a(glare);
    AutoGlareRemoveSettings b(glare);
    b.GetTypedSettings().SetFace(face);
    b.Deserialize(Saved(a));
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a.IsEmpty());
    EXPECT_FALSE(a == AutoGlareRemoveSettings());
    EXPECT_FALSE(a == FaceDetectionSettings());

    // Detected faces are not saved, are left out of equality and are not exposed as properties.
    // Clone copies them and a load keeps them. The model file id does take part in equality.
    Proc::SettingsEffectFaceDetection detection;
    detection.SetFaces({face, face});
    FaceDetectionSettings found(detection);
    EXPECT_EQ(Saved(found), Map({}));
    EXPECT_TRUE(found == FaceDetectionSettings()) << "faces take no part";
    EXPECT_EQ(dynamic_cast<const FaceDetectionSettings&>(*found.Clone()).GetTypedSettings().GetFaces().size(), 2u);
    found.Deserialize(Saved(found));
    EXPECT_EQ(found.GetTypedSettings().GetFaces().size(), 2u) << "a load leaves what it does not read";
    detection.SetModelFileId(4);
    EXPECT_FALSE(FaceDetectionSettings(detection) == FaceDetectionSettings());
    EXPECT_TRUE(found.GetPropertyAccess()->GetPropertyNames().empty());
}

// ---------------------------------------------------------------------------------------
// Face package.

std::int32_t RadiusOf(const std::shared_ptr<IEffectSettings>& effect)
{
    // The reference dynamic_cast throws std::bad_cast if the effect is not AcidSettings.
    return dynamic_cast<const AcidSettings&>(*effect).GetTypedSettings().GetRadius();
}

using FaceItem = SettingsEffectFacePackage::FaceItem;

// Current face 1, an item with an outline and an acid of radius 3, and a default item whose effect
// is null.
SettingsEffectFacePackage TwoItems()
{
    Proc::Face face;
    face.m_outline.m_contour = Points({{1, 2}});
    return SettingsEffectFacePackage(1, {FaceItem(face, AcidOfRadius(3)), FaceItem(Proc::Face(), nullptr)});
}

// Every copy path here (copy construction, assignment, SetFaces and Clone) gives each item its own
// clone of the effect: a different pointer that is equal by value. A null effect stays null.
TEST(FacePackage, EveryCopyClonesTheNestedEffects)
{
    const FacePackageSettings source(TwoItems());
    const auto& sourceItems = source.GetTypedSettings().GetFaces();

    const FacePackageSettings copied(source);
    FacePackageSettings assigned;
    assigned = source;
    SettingsEffectFacePackage viaSetFaces;
    viaSetFaces.SetFaces(sourceItems);
    const auto cloned = std::dynamic_pointer_cast<FacePackageSettings>(source.Clone());
    const std::vector<const std::vector<FaceItem>*> copies = {
        &copied.GetTypedSettings().GetFaces(), &assigned.GetTypedSettings().GetFaces(),
        &viaSetFaces.GetFaces(), &cloned->GetTypedSettings().GetFaces()};
    for (const auto* items : copies) {
        ASSERT_EQ(items->size(), 2u);
        EXPECT_NE((*items)[0].effect, sourceItems[0].effect);
        EXPECT_TRUE(*(*items)[0].effect == *sourceItems[0].effect);
        EXPECT_EQ((*items)[1].effect, nullptr);
    }
    EXPECT_TRUE(*cloned == source);
    // The move constructor copies the record, so cloned keeps both items and the moved package
    // holds another clone.
    FacePackageSettings moved(std::move(*cloned));
    EXPECT_TRUE(moved == source);
    EXPECT_EQ(cloned->GetTypedSettings().GetFaces().size(), 2u) << "the record is copied, not moved";
    EXPECT_NE(moved.GetTypedSettings().GetFaces()[0].effect, cloned->GetTypedSettings().GetFaces()[0].effect);
    // Changing the clone's radius to 9 leaves the source at 3 and breaks equality, which shows the
    // effect is not shared.
    dynamic_cast<AcidSettings&>(*cloned->GetTypedSettings().GetFaces()[0].effect).GetTypedSettings().SetRadius(9);
    EXPECT_EQ(RadiusOf(sourceItems[0].effect), 3);
    EXPECT_FALSE(*cloned == source);
}

// Equality compares the current face index and then the items by position, each by value. A
// one-item list differs from two in either direction, and swapping the items breaks equality.
TEST(FacePackage, EqualityIsByValueAndByPosition)
{
    const SettingsEffectFacePackage a = TwoItems();
    SettingsEffectFacePackage b = TwoItems();
    EXPECT_TRUE(a == b);
    b.SetCurrentFace(0);
    EXPECT_FALSE(a == b);

    SettingsEffectFacePackage firstOnly(1, {a.GetFaces()[0]});
    EXPECT_FALSE(a == firstOnly);
    EXPECT_FALSE(firstOnly == a);
    SettingsEffectFacePackage swapped(1, {a.GetFaces()[1], a.GetFaces()[0]});
    EXPECT_FALSE(a == swapped);
    EXPECT_TRUE(a.IsEqualTo(TwoItems()));
    // Comparing with a record of another type throws std::bad_cast.
    EXPECT_THROW(a.IsEqualTo(Proc::SettingsEffectInpaint()), std::bad_cast);

    // A package with no items is empty whatever its index, while the test expects a default
    // package not to be.
    EXPECT_TRUE(SettingsEffectFacePackage(3, {}).IsEmpty());
    EXPECT_FALSE(FacePackageSettings().IsEmpty());
}

TEST(FacePackage, SavesAndLoads)
{
    // A default package saves nothing, an index of 3 writes only that key, and a default item
    // writes an empty map.
    EXPECT_EQ(Saved(FacePackageSettings()), Map({}));
    EXPECT_EQ(Saved(FacePackageSettings(SettingsEffectFacePackage(3, {}))), Map({{"currentFaceIndex", Value(3)}}));
    EXPECT_EQ(Saved(FacePackageSettings(SettingsEffectFacePackage(0, {FaceItem()}))),
              Map({{"facesEffects", List({Map({})})}}));

    const PropertyTree saved = Saved(FacePackageSettings(TwoItems()));
    // The first item writes its face differences and its effect with the name; the item with a
    // null effect writes an empty map.
    EXPECT_EQ(saved,
              Map({{"currentFaceIndex", Value(1)},
                   {"facesEffects",
                    List({Map({{"face", Map({{"outline", Map({{"contour", List({Point(1, 2)})}})}})},
                               {"effect", Map({{"name", Value("EFFECT_ACID")}, {"radius", Value(3)}})}}),
                          Map({})})}}));
    FacePackageSettings loaded;
    loaded.Deserialize(saved);
    EXPECT_TRUE(loaded == FacePackageSettings(TwoItems()));
    // An item without "effect" loads a null effect.
    EXPECT_EQ(loaded.GetTypedSettings().GetFaces()[1].effect, nullptr);

    // The non-list value leaves the two items, but the absent "currentFaceIndex" still resets the
    // index to 0.
    loaded.Deserialize(Map({{"facesEffects", Value(5)}}));
    EXPECT_EQ(loaded.GetTypedSettings().GetFaces().size(), 2u) << "a value that is no list is ignored";
    EXPECT_EQ(loaded.GetTypedSettings().GetCurrentFace(), 0u);
    loaded.Deserialize(Map({}));
    EXPECT_TRUE(loaded.GetTypedSettings().GetFaces().empty());

    // −1 reads as the largest size_t and is written back as −1.
    loaded.Deserialize(Map({{"currentFaceIndex", Value(-1)}}));
    EXPECT_EQ(loaded.GetTypedSettings().GetCurrentFace(), std::numeric_limits<std::size_t>::max());
    EXPECT_EQ(Saved(loaded), Map({{"currentFaceIndex", Value(-1)}}));
}

// Each item's face is shown in full, the same as glare removal's "face" property, and a null
// effect is shown as null.
TEST(FacePackage, PropertiesShowEveryItemInFull)
{
    FacePackageSettings package(SettingsEffectFacePackage(0, {FaceItem()}));
    const auto access = package.GetPropertyAccess();
    EXPECT_EQ(access->GetPropertyNames(), (std::vector<std::string>{"currentFaceIndex", "facesEffects"}));
    const PropertyTree items = access->GetProperty("facesEffects");
    ASSERT_TRUE(items.isList());
    ASSERT_EQ(items.getList().size(), 1u);
    EXPECT_EQ(items.getList()[0]["face"], AutoGlareRemoveSettings().GetPropertyAccess()->GetProperty("face"));
    EXPECT_TRUE(items.getList()[0]["effect"].isNull());

    // An effect given only by name loads with acid's default radius, and the empty map adds a
    // second item.
    access->SetProperty("facesEffects", List({Map({{"effect", Map({{"name", Value("EFFECT_ACID")}})}}), Map({})}));
    ASSERT_EQ(package.GetTypedSettings().GetFaces().size(), 2u);
    EXPECT_EQ(RadiusOf(package.GetTypedSettings().GetFaces()[0].effect), AcidSettings().GetTypedSettings().GetRadius());
}

// The inner package is loaded by its class name inside an item's "effect".
TEST(FacePackage, NestedPackagesLoadAndAFailingItemKeepsTheEarlierOnes)
{
    const PropertyTree inner = Map({{"name", Value("SettingsEffectFacePackage")}, {"currentFaceIndex", Value(2)}});
    FacePackageSettings outer;
    outer.Deserialize(Map({{"facesEffects", List({Map({{"effect", inner}})})}}));
    const auto nested =
        std::dynamic_pointer_cast<FacePackageSettings>(outer.GetTypedSettings().GetFaces()[0].effect);
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->GetTypedSettings().GetCurrentFace(), 2u);

    // Deeper than the nesting bound is refused.
    // Wrapped in place: copying the whole tree at every level would make the test quadratic.
    const auto wrapped = [](PropertyTree effect) {
        PropertyTree item;
        item.convertToMap().emplace("effect", std::move(effect));
        PropertyTree items;
        items.convertToList().push_back(std::move(item));
        PropertyTree package = Map({{"name", Value("SettingsEffectFacePackage")}});
        package.getMap().emplace("facesEffects", std::move(items));
        return package;
    };
    // inner is the first level and the loop adds kMaxNesting − 1 more, so exactly kMaxNesting
    // levels load. One more wrap exceeds the bound and throws Tarsel::Exception.
    PropertyTree deep = inner;
    for (int depth = 1; depth < EffectSettings::kMaxNesting; ++depth)
        deep = wrapped(std::move(deep));
    std::shared_ptr<IEffectSettings> loaded;
    EXPECT_NO_THROW(EffectSettings::DeserializePtr(deep, loaded));
    EXPECT_THROW(EffectSettings::DeserializePtr(wrapped(std::move(deep)), loaded), Tarsel::Exception);

    FacePackageSettings package(TwoItems());
    const PropertyTree failing =
        Map({{"currentFaceIndex", Value(4)},
             {"facesEffects", List({Map({{"effect", Map({{"name", Value("EFFECT_ACID")}})}}),
                                    Map({{"effect", Map({{"radius", Value(1)}})}}), Map({})})}});
    // The index is read before the items, so 4 stays. The first item loads, and the second lacks
    // "name", so std::out_of_range stops the load with one item kept.
    try {
        package.Deserialize(failing);
        FAIL() << "nothing thrown";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "invalid map<K, T> key");
    }
    EXPECT_EQ(package.GetTypedSettings().GetCurrentFace(), 4u);
    EXPECT_EQ(package.GetTypedSettings().GetFaces().size(), 1u);

    // An unknown effect name throws Tarsel::Exception.
    EXPECT_THROW(package.Deserialize(Map({{"facesEffects", List({Map({{"effect", Map({{"name", Value("nope")}})}})})}})),
                 Tarsel::Exception);
}

// ---------------------------------------------------------------------------------------
// Eye extending and face thinning.

TEST(FaceParts, EmptinessFollowsEachRecordsOwnRule)
{
    // Eye extending is empty until both eyes have contours, and strength alone does not change
    // that, though it is saved. Face thinning with an outline and the default strength is empty,
    // while a strength of 0.3 makes it non-empty. The test also expects a default
    // EyeExtendingSettings to be non-empty.
    Proc::FaceEyes eyes;
    Proc::SettingsEffectEyeExtending extending(eyes);
    extending.SetStrength(0.5);
    EXPECT_TRUE(extending.IsEmpty());
    EXPECT_EQ(Saved(EyeExtendingSettings(extending)), Map({{"strength", Value(0.5)}}));
    eyes.m_left.m_contour.m_contour = Points({{1, 1}});
    EXPECT_TRUE(Proc::SettingsEffectEyeExtending(eyes).IsEmpty());
    eyes.m_right.m_contour.m_contour = Points({{2, 2}});
    EXPECT_FALSE(Proc::SettingsEffectEyeExtending(eyes).IsEmpty());

    Proc::FaceOutline outline;
    outline.m_contour = Points({{1, 1}, {0, 2}, {3, 0}});
    const Proc::SettingsEffectFaceThinning thinning(outline);
    EXPECT_TRUE(thinning.IsEmpty());
    // Zero coordinates are left out: (0, 2) writes y alone and (3, 0) writes x alone.
    EXPECT_EQ(Saved(FaceThinningSettings(thinning)),
              Map({{"faceOutline",
                    Map({{"contour", List({Point(1, 1), Map({{"y", Value(2)}}), Map({{"x", Value(3)}})})}})}}));
    Proc::SettingsEffectFaceThinning strong;
    strong.SetStrength(0.3);
    EXPECT_FALSE(strong.IsEmpty());
    EXPECT_FALSE(EyeExtendingSettings().IsEmpty());

    // The same points in another order are a different contour.
    Proc::FaceOutline reversed;
    reversed.m_contour = Points({{0, 2}, {1, 1}, {3, 0}});
    EXPECT_FALSE(thinning == Proc::SettingsEffectFaceThinning(reversed));
}

// Setting "eyes" changes only the left contour and keeps the right eye as it was. The
// "faceOutline" call must leave the eye and strength values checked below as they were.
TEST(FaceParts, SetPropertyChangesOnlyWhatItIsGiven)
{
    Proc::FaceEyes eyes;
    eyes.m_left.m_contour.m_contour = Points({{1, 1}});
    eyes.m_right.m_pupil.m_point = Points({{5, 5}})[0];
    EyeExtendingSettings effect{Proc::SettingsEffectEyeExtending(eyes)};
    const auto access = effect.GetPropertyAccess();
    access->SetProperty("eyes", Map({{"left", Map({{"contour", Map({{"contour", List({Point(7, 8)})}})}})}}));
    access->SetProperty("strength", Value(0.25));
    access->SetProperty("faceOutline", Map({}));
    EXPECT_EQ(effect.GetTypedSettings().GetEyes().m_left.m_contour.m_contour, Points({{7, 8}}));
    EXPECT_EQ(effect.GetTypedSettings().GetEyes().m_right, eyes.m_right);
    EXPECT_EQ(effect.GetTypedSettings().GetStrength(), 0.25);

    // An empty map resets eyes and strength, so the effect equals a new one.
    effect.Deserialize(Map({}));
    EXPECT_TRUE(effect == EyeExtendingSettings());
    EXPECT_EQ(FaceThinningSettings().GetPropertyAccess()->GetProperty("faceOutline"),
              Map({{"contour", List({})}}));
}

// ---------------------------------------------------------------------------------------
// Neural records and effects.

TEST(NeuralRecords, DefaultsClassIdsAndEquality)
{
    // Each neural record is checked against its class id, model file 0, flags true, true, true,
    // false and its neural value (1 only for the colorizer and the image inpainter). A clone has
    // the same dynamic type and compares equal, and changing the neural value breaks IsEqualTo.
    struct Row
    {
        std::shared_ptr<Proc::BaseSettingsNeural> record;
        const char* classId;
        std::int32_t neuralValue;
    };
    const Row rows[] = {
        {std::make_shared<Proc::SettingsEffectDeepAdjuster>(), "EFFECT_DEEP_ADJUSTER", 0},
        {std::make_shared<Proc::SettingsEffectDeepAligner>(), "EFFECT_DEEP_ALIGNER", 0},
        {std::make_shared<Proc::SettingsEffectDeepAutoRetoucher>(), "EFFECT_DEEP_AUTO_RETOUCHER", 0},
        {std::make_shared<Proc::SettingsEffectDeepColorizer>(), "EFFECT_DEEP_COLORIZER", 1},
        {std::make_shared<Proc::SettingsEffectDeepDenoiser>(), "EFFECT_DEEP_DENOISER", 0},
        {std::make_shared<Proc::SettingsEffectDeepEnhancer>(), "EFFECT_DEEP_ENHANCER", 0},
        {std::make_shared<Proc::SettingsEffectDeepImageEnhancer>(), "EFFECT_DEEP_IMAGE_ENHANCER", 0},
        {std::make_shared<Proc::SettingsEffectDeepLumaUpscaler>(), "EFFECT_DEEP_LUMA_UPSCALER", 0},
        {std::make_shared<Proc::SettingsEffectDeepRestorer>(), "EFFECT_DEEP_RESTORER", 0},
        {std::make_shared<Proc::SettingsEffectDeepSuperResolutor>(), "EFFECT_DEEP_SUPER_RESOLUTOR", 0},
        {std::make_shared<Proc::SettingsEffectDeepNeuralProcessor>(), "EFFECT_DEEP_NEURAL_PROCESSOR", 0},
        {std::make_shared<Proc::SettingsEffectImageInpainter>(), "EFFECT_IMAGE_INPAINTER", 1},
    };
    for (const Row& row : rows) {
        const Proc::BaseSettingsNeural& r = *row.record;
        EXPECT_EQ(r.GetClassId(), row.classId);
        EXPECT_EQ(r.GetModelFileId(), 0) << row.classId;
        EXPECT_EQ((std::vector<bool>{r.GetNeuralFlag1(), r.GetNeuralFlag2(), r.GetNeuralFlag3(), r.GetNeuralFlag4()}),
                  (std::vector<bool>{true, true, true, false}))
            << row.classId;
        EXPECT_EQ(r.GetNeuralValue(), row.neuralValue) << row.classId;
        EXPECT_FALSE(r.IsEmpty());
        std::unique_ptr<Proc::Settings> copy(r.Clone());
        EXPECT_EQ(DynamicType(copy), typeid(r));
        EXPECT_TRUE(r.IsEqualTo(*copy));
        dynamic_cast<Proc::BaseSettingsNeural&>(*copy).SetNeuralValue(7);
        EXPECT_FALSE(r.IsEqualTo(*copy)) << row.classId;
    }

    const Proc::SettingsEffectDeepDenoiser denoiser;
    // The denoiser's own processor defaults: 3, −1, 3072 and 3072.
    EXPECT_EQ((std::vector<std::int32_t>{denoiser.GetProcessorValue1(), denoiser.GetProcessorValue2(),
                                         denoiser.GetProcessorValue3(), denoiser.GetProcessorValue4()}),
              (std::vector<std::int32_t>{3, -1, 3072, 3072}));
    // A record compared with another type throws std::bad_cast, but the neural processor base
    // compares only its own members and so accepts a denoiser.
    EXPECT_THROW(denoiser.IsEqualTo(Proc::SettingsEffectDeepEnhancer()), std::bad_cast);
    EXPECT_THROW(denoiser.IsEqualTo(Proc::SettingsEffectDeepNeuralProcessor()), std::bad_cast);
    EXPECT_TRUE(Proc::SettingsEffectDeepNeuralProcessor().IsEqualTo(denoiser)) << "a base compares its own members";

    // operator== ignores the adjuster's adjustments such as contrast, while IsEqualTo still sees
    // the neural flags.
    Proc::SettingsEffectDeepAdjuster a;
    Proc::SettingsEffectDeepAdjuster b;
    b.m_contrast = 5;
    EXPECT_TRUE(a == b);
    b.SetNeuralFlag4(true);
    EXPECT_FALSE(a.IsEqualTo(b));
}

TEST(NeuralEffects, AdjusterAndAlignerSaveTheirKeys)
{
    // Only adjustments that differ from 0 are written.
    EXPECT_EQ(Saved(DeepAdjusterSettings()), Map({}));
    Proc::SettingsEffectDeepAdjuster record;
    record.m_brightness = 10;
    record.m_exposure = -20;
    const PropertyTree saved = Saved(DeepAdjusterSettings(record));
    EXPECT_EQ(saved, Map({{"brightness", Value(10)}, {"exposure", Value(-20)}}));

    DeepAdjusterSettings loaded;
    // The load resets shadows, so saving again gives exactly the loaded tree.
    loaded.GetTypedSettings().m_shadows = 4;
    loaded.Deserialize(saved);
    EXPECT_EQ(Saved(loaded), saved);

    DeepAdjusterSettings adjuster;
    adjuster.GetTypedSettings().m_brightness = 5;
    // SetProperty changes only contrast, while the Deserialize below resets the absent brightness
    // to 0. 0x100000003 keeps its low 32 bits, giving 3.
    adjuster.GetPropertyAccess()->SetProperty("contrast", Value(7));
    EXPECT_EQ(adjuster.GetTypedSettings().m_brightness, 5);
    adjuster.Deserialize(Map({{"contrast", Value(7)}, {"hightlights", Value(std::int64_t{0x100000003})}}));
    EXPECT_EQ(adjuster.GetTypedSettings().m_brightness, 0);
    EXPECT_EQ(adjuster.GetTypedSettings().m_contrast, 7);
    EXPECT_EQ(adjuster.GetTypedSettings().m_hightlights, 3);
    EXPECT_EQ(adjuster.GetPropertyAccess()->GetPropertyNames(),
              (std::vector<std::string>{"brightness", "contrast", "exposure", "hightlights", "shadows", "vibrance"}));
    // An unknown property name reads as null.
    EXPECT_TRUE(adjuster.GetPropertyAccess()->GetProperty("angle").isNull());
    EXPECT_TRUE(adjuster == DeepAdjusterSettings()) << "the adjustments take no part in equality";
    EXPECT_FALSE(DeepAdjusterSettings() == DeepAlignerSettings());

    Proc::SettingsEffectDeepAligner aligner;
    aligner.m_horizonDetected = true;
    EXPECT_EQ(Saved(DeepAlignerSettings(aligner)), Map({{"horizonDetected", Value(true)}}));
}

TEST(NeuralEffects, RecordsWithoutKeysKeepWhatTheTreeCannotHold)
{
    // The denoiser writes no keys, so processor value 5 is not saved and a reload gives the
    // default 3.
    Proc::SettingsEffectDeepDenoiser denoiser;
    denoiser.SetProcessorValue1(5);
    EXPECT_EQ(Saved(DeepDenoiserSettings(denoiser)), Saved(DeepDenoiserSettings()));
    const auto reloaded = IEffectSettings::CreateEffectSettings("EFFECT_DEEP_DENOISER");
    reloaded->Deserialize(Saved(DeepDenoiserSettings(denoiser)));
    EXPECT_EQ(dynamic_cast<const Proc::SettingsEffectDeepDenoiser&>(reloaded->GetEffectSettings()).GetProcessorValue1(),
              3);

    // The retoucher's faces survive Clone and copy construction but are not part of the tree, so a
    // save and load gives an empty list.
    Proc::SettingsEffectDeepAutoRetoucher retoucher;
    retoucher.m_faces.resize(2);
    retoucher.m_faces[1].m_outline.m_contour = Points({{1, 1}});
    const DeepAutoRetoucherSettings effect(retoucher);
    EXPECT_EQ(dynamic_cast<const DeepAutoRetoucherSettings&>(*effect.Clone()).GetTypedSettings().m_faces,
              retoucher.m_faces);
    EXPECT_EQ(DeepAutoRetoucherSettings(effect).GetTypedSettings().m_faces, retoucher.m_faces);
    PropertyTree tree;
    EffectSettings::SerializePtr(tree, effect.Clone());
    std::shared_ptr<IEffectSettings> loaded;
    EffectSettings::DeserializePtr(tree, loaded);
    EXPECT_TRUE(dynamic_cast<const DeepAutoRetoucherSettings&>(*loaded).GetTypedSettings().m_faces.empty());

    // SetEffectSettings with another record type throws std::bad_cast.
    EXPECT_THROW(DeepDenoiserSettings().SetEffectSettings(Proc::SettingsEffectDeepEnhancer()), std::bad_cast);
}

// ---------------------------------------------------------------------------------------
// Load and save rows of the mask, background, segmentation, inpaint and neural classes.

const std::string kShape = "Proc::SettingsEffectShapeMask";
const std::string kBackground = "EFFECT_REMOVE_BACKGROUND";
const std::string kSegmentation = "EFFECT_SEGMENTATION";

// Judging by the rows, each one starts an effect of the given class from the first tree, loads the
// second, and expects the third as the saved result. The optional flag and text expect a throw
// with that message. Values keep their low bits: 300 gives 44, −1 gives 255 and 0x100000002 gives
// 2. A bad colour is read after the other keys, so "morph" is already set when it throws and the
// old colour stays. "1ffffffff" is too large for 32 bits.
INSTANTIATE_TEST_SUITE_P(
    NeuralFaceMask, EffectLoad,
    testing::Values(
        LoadCase{"shape_name_is_case_sensitive", kShape, Map({{"shape", Value("Square")}}),
                 Map({{"shape", Value("rectangle")}}), Map({{"shape", Value("Circle")}})},
        LoadCase{"shape_map_reads_as_circle", kShape, Map({}), Map({{"shape", Map({})}}),
                 Map({{"shape", Value("Circle")}})},
        LoadCase{"mask_values_keep_their_low_8_bits", kShape, Map({}),
                 Map({{"background", Value(300)}, {"foreground", Value(-1)}}),
                 Map({{"background", Value(44)}, {"foreground", Value(255)}})},
        LoadCase{"empty_map_restores_mask_defaults", kShape, Map({{"x", Value(3.0)}, {"shape", Value("Square")}}),
                 Map({}), Map({{"x", Value(0.5)}, {"shape", Value("Ellipse")}})},
        LoadCase{"empty_map_restores_background_defaults", kBackground,
                 Map({{"smooth", Value(4)},
                      {"backgroundSettings", Map({{"bgFileName", Value("a.png")}, {"bgColor", Value("ff0000ff")}})}}),
                 Map({}),
                 Map({{"smooth", Value(0)},
                      {"backgroundSettings", Map({{"bgFileName", Value("")}, {"bgColor", Value("000000ff")}})}})},
        LoadCase{"absent_background_colour_is_reset", kBackground,
                 Map({{"backgroundSettings", Map({{"bgColor", Value("ff0000ff")}})}}),
                 Map({{"backgroundSettings", Map({{"bgFileName", Value("b.png")}})}}),
                 Map({{"backgroundSettings", Map({{"bgFileName", Value("b.png")}, {"bgColor", Value("000000ff")}})}})},
        LoadCase{"smooth_keeps_low_32_bits", kBackground, Map({}), Map({{"smooth", Value(std::int64_t{0x100000002})}}),
                 Map({{"smooth", Value(2)}})},
        LoadCase{"bad_colour_is_read_last_and_kept", kBackground,
                 Map({{"backgroundSettings", Map({{"bgColor", Value("ff0000ff")}})}}),
                 Map({{"morph", Value(3)}, {"backgroundSettings", Map({{"bgColor", Value("zz")}})}}),
                 Map({{"morph", Value(3)},
                      {"backgroundSettings", Map({{"bgFileName", Value("")}, {"bgColor", Value("ff0000ff")}})}}),
                 true, "invalid stoul argument"},
        LoadCase{"algorithm_by_name", kSegmentation, Map({}), Map({{"algorithm", Value("Watershed")}}),
                 Map({{"algorithm", Value("Watershed")}})},
        LoadCase{"algorithm_lower_case_is_auto", kSegmentation, Map({}), Map({{"algorithm", Value("watershed")}}),
                 Map({{"algorithm", Value("Auto")}})},
        LoadCase{"algorithm_map_is_auto", kSegmentation, Map({}), Map({{"algorithm", Map({})}}),
                 Map({{"algorithm", Value("Auto")}})},
        LoadCase{"empty_map_restores_segmentation_defaults", kSegmentation,
                 Map({{"algorithm", Value("GrabCut")}, {"foreground", Value(1)}, {"alpha", Value(2)},
                      {"showProgress", Value(false)}, {"demoMode", Value(true)}, {"demoColor", Value("ff0000ff")}}),
                 Map({}),
                 Map({{"algorithm", Value("GridGraph")}, {"foreground", Value(255)}, {"alpha", Value(255)},
                      {"showProgress", Value(true)}, {"demoMode", Value(false)}, {"demoColor", Value("00ff00ff")}})},
        LoadCase{"segmentation_colour_out_of_range", kSegmentation, Map({}),
                 Map({{"smooth", Value(6)}, {"demoColor", Value("1ffffffff")}}),
                 Map({{"smooth", Value(6)}, {"demoColor", Value("00ff00ff")}}), true, "stoul argument out of range"},
        LoadCase{"empty_map_restores_inpaint_defaults", "EFFECT_INPAINT",
                 Map({{"patchSize", Value(3)}, {"lookupSize", Value(2.0)}}), Map({}),
                 Map({{"patchSize", Value(11)}, {"lookupSize", Value(0.0)}})}),
    RowName<LoadCase>);

// Rows are loaded and then expected to save back unchanged. The lookup size 0.000001 is written
// because the saving check against its default 0 is exact, while equality below uses a tolerance.
INSTANTIATE_TEST_SUITE_P(
    NeuralFaceMask, EffectSave,
    testing::Values(
        SaveCase{"rectangle_alone", kShape, Map({{"shape", Value("Rectangle")}}), Map({{"shape", Value("Rectangle")}})},
        SaveCase{"background_file_alone", kBackground,
                 Map({{"backgroundSettings", Map({{"bgFileName", Value("a.png")}})}}),
                 Map({{"backgroundSettings", Map({{"bgFileName", Value("a.png")}})}})},
        SaveCase{"background_colour_bytes_in_order", kBackground,
                 Map({{"backgroundSettings", Map({{"bgColor", Value("ff0000ff")}})}}),
                 Map({{"backgroundSettings", Map({{"bgColor", Value("ff0000ff")}})}})},
        SaveCase{"lookup_size_default_test_is_exact", "EFFECT_INPAINT", Map({{"lookupSize", Value(0.000001)}}),
                 Map({{"lookupSize", Value(0.000001)}})}),
    RowName<SaveCase>);

// 7 has no name, so it is written as an empty string. Loading that string gives Auto.
TEST(MaskEffects, UnnamedEnumValuesAreWrittenEmpty)
{
    Proc::SettingsEffectShapeMask mask;
    mask.SetShape(static_cast<Proc::SettingsEffectShapeMask::Shape>(7));
    EXPECT_EQ(Saved(ShapeMaskSettings(mask)), Map({{"shape", Value("")}}));
    Proc::SettingsEffectSegmentation segmentation;
    segmentation.SetAlgorithm(static_cast<Proc::SettingsEffectSegmentation::SegmentationAlgorithm>(7));
    SegmentationSettings effect(segmentation);
    EXPECT_EQ(Saved(effect), Map({{"algorithm", Value("")}}));
    effect.Deserialize(Saved(effect));
    EXPECT_EQ(effect.GetTypedSettings().GetAlgorithm(), Proc::SettingsEffectSegmentation::Auto);

    // A named mode is shown by name through property access.
    mask.SetThresholdMode(Proc::SettingsEffectShapeMask::FrameSizeBased);
    EXPECT_EQ(ShapeMaskSettings(mask).GetPropertyAccess()->GetProperty("thresholdMode"), Value("FrameSizeBased"));
}

// Background settings are left out of equality, but the scale is compared. Segmentation ignores
// demo mode and demo colour, but compares the model file id and the progress flag. The model file
// id is never read back from a tree.
TEST(MaskEffects, EqualityLeavesOutWhatTheRecordsLeaveOut)
{
    Proc::SettingsEffectRemoveBackground background;
    background.SetBackgroundSettings({"a.png", Proc::Color::FromUnit(0xFF0000FF)});
    EXPECT_TRUE(RemoveBackgroundSettings(background) == RemoveBackgroundSettings());
    background.SetScaleX(2.0);
    EXPECT_FALSE(RemoveBackgroundSettings(background) == RemoveBackgroundSettings());

    Proc::SettingsEffectSegmentation segmentation;
    segmentation.SetDemoMode(true);
    segmentation.SetDemoColor(Proc::Color::FromUnit(0xFF0000FF));
    EXPECT_TRUE(SegmentationSettings(segmentation) == SegmentationSettings());
    segmentation.SetModelFileId(2);
    SegmentationSettings withModel(segmentation);
    EXPECT_FALSE(withModel == SegmentationSettings());
    withModel.Deserialize(Map({}));
    EXPECT_EQ(withModel.GetTypedSettings().GetModelFileId(), 2) << "the model file is never read";
    segmentation.SetModelFileId(0);
    segmentation.SetShowProgress(false);
    EXPECT_FALSE(SegmentationSettings(segmentation) == SegmentationSettings());

    // Inpaint compares lookup sizes with a tolerance: 0.000001 equals the default 0, while 1.00002
    // against 1.0 differs.
    Proc::SettingsEffectInpaint close;
    close.SetLookupSize(0.000001);
    EXPECT_TRUE(InpaintSettings(close) == InpaintSettings());
    Proc::SettingsEffectInpaint one;
    one.SetLookupSize(1.0);
    close.SetLookupSize(1.00002);
    EXPECT_FALSE(InpaintSettings(close) == InpaintSettings(one));

    // The neural value takes part in the image inpainter's equality.
    Proc::SettingsEffectImageInpainter inpainter;
    inpainter.SetNeuralValue(2);
    EXPECT_FALSE(ImageInpainterSettings(inpainter) == ImageInpainterSettings());
    EXPECT_TRUE(AlphaExtractorSettings() == AlphaExtractorSettings());
    EXPECT_TRUE(MattingSettings() == MattingSettings());
}

// The background settings are one nested property: each set merges the keys it gives. "bgColor" on
// its own is not a property, so reading it gives null and setting it changes nothing.
TEST(MaskEffects, BackgroundSettingsAreOneNestedProperty)
{
    RemoveBackgroundSettings effect;
    const auto access = effect.GetPropertyAccess();
    access->SetProperty("backgroundSettings", Map({{"bgFileName", Value("a.png")}}));
    access->SetProperty("backgroundSettings", Map({{"bgColor", Value("ff0000ff")}}));
    EXPECT_EQ(effect.GetTypedSettings().GetBackgroundSettings().m_bgFileName, "a.png");
    EXPECT_EQ(access->GetProperty("backgroundSettings"),
              Map({{"bgFileName", Value("a.png")}, {"bgColor", Value("ff0000ff")}}));
    EXPECT_TRUE(access->GetProperty("bgColor").isNull());
    access->SetProperty("bgColor", Value("00ff00ff"));
    EXPECT_EQ(access->GetProperty("backgroundSettings")["bgColor"], Value("ff0000ff"));
}

// The factory builds each class id here and reports its input kind. Matting and blend are checked
// by direct construction because the factory refuses their class ids, and the neural processor's
// as well, both in CreateEffectSettings and in DeserializePtr.
TEST(MaskEffects, InputKindsAndFactory)
{
    const struct
    {
        const char* classId;
        IEffectSettings::InputType input;
    } rows[] = {{"EFFECT_REMOVE_BACKGROUND", IEffectSettings::VarInput},
                {"EFFECT_SEGMENTATION", IEffectSettings::TwoInput},
                {"EFFECT_INPAINT", IEffectSettings::TwoInput},
                {"EFFECT_IMAGE_INPAINTER", IEffectSettings::TwoInput},
                {"Proc::SettingsEffectShapeMask", IEffectSettings::OneInput},
                {"EFFECT_DEEP_ALIGNER", IEffectSettings::OneInput}};
    for (const auto& row : rows)
        EXPECT_EQ(EffectSettingsTestAccess::InputType(*IEffectSettings::CreateEffectSettings(row.classId)), row.input) << row.classId;
    EXPECT_EQ(EffectSettingsTestAccess::InputType(MattingSettings()), IEffectSettings::OneInput);
    EXPECT_EQ(EffectSettingsTestAccess::InputType(BlendSettings()), IEffectSettings::TwoInput);

    for (const std::string& refused :
         {std::string("EFFECT_MATTING"), Proc::SettingsEffectImageBlender::CLASS_ID,
          std::string("EFFECT_DEEP_NEURAL_PROCESSOR")}) {
        EXPECT_THROW(IEffectSettings::CreateEffectSettings(refused), Tarsel::Exception) << refused;
        std::shared_ptr<IEffectSettings> effect;
        EXPECT_THROW(EffectSettings::DeserializePtr(Map({{"name", Value(refused)}}), effect), Tarsel::Exception);
    }
}

// ---------------------------------------------------------------------------------------
// Blend.

TEST(Blend, NewObjectsKeepTheDestinationAlpha)
{
    // Building BlendSettings from a record in Default mode switches it to KeepDstAlpha, and a copy
    // keeps that. SetEffectSettings takes the record as it is. Mode 5 has no name and is saved as
    // an empty string.
    const Proc::SettingsEffectImageBlender record;
    ASSERT_EQ(record.GetBlendingMode(), Proc::SettingsEffectColorBlender::Default);
    BlendSettings blend(record);
    EXPECT_EQ(blend.GetTypedSettings().GetBlendingMode(), Proc::SettingsEffectColorBlender::KeepDstAlpha);
    EXPECT_EQ(BlendSettings(blend).GetTypedSettings().GetBlendingMode(), Proc::SettingsEffectColorBlender::KeepDstAlpha);
    EXPECT_EQ(Saved(blend), Map({{"blendingMode", Value("KeepDstAlpha")}}));
    blend.SetEffectSettings(record);
    EXPECT_EQ(blend.GetTypedSettings().GetBlendingMode(), Proc::SettingsEffectColorBlender::Default);

    blend.GetTypedSettings().SetBlendingMode(static_cast<Proc::SettingsEffectColorBlender::BlendingMode>(5));
    EXPECT_EQ(Saved(blend), Map({{"blendingMode", Value("")}}));
    EXPECT_EQ(blend.GetPropertyAccess()->GetPropertyNames(),
              (std::vector<std::string>{"alpha", "blendingMode", "positionX", "positionY"}));
}

// Alpha 255 loads as intensity 1.0, 0 as 0.0, and 100/255 is shown as 100. A load without alpha
// resets the intensity to 1.0 and the mode to Default. A non-numeric alpha throws
// std::invalid_argument after passing 0 to the intensity setter, leaving the KeepDstAlpha mode set
// by the constructor.
TEST(Blend, AlphaTravelsAsAnIntensity)
{
    using B = Proc::SettingsEffectColorBlender;
    const struct
    {
        const char* name;
        PropertyTree tree;
        float intensity;
        B::BlendingMode mode;
        bool throws;
    } rows[] = {
        {"opaque", Map({{"alpha", Value(255)}, {"blendingMode", Value("KeepDstAlpha")}}), 1.0f, B::KeepDstAlpha, false},
        {"transparent_and_unknown_mode", Map({{"alpha", Value(0)}, {"blendingMode", Value("keepdstalpha")}}), 0.0f,
         B::Default, false},
        {"absent_keys_take_the_records_defaults", Map({{"positionX", Value(3)}}), 1.0f, B::Default, false},
        // The mode after alpha is never reached.
        {"failed_alpha_hands_zero_to_the_setter", Map({{"alpha", Value("x")}}), 0.0f, B::KeepDstAlpha, true},
    };
    for (const auto& row : rows) {
        Proc::SettingsEffectImageBlender record;
        record.SetIntensity(0.5f);
        BlendSettings blend(record);
        if (row.throws)
            EXPECT_THROW(blend.Deserialize(row.tree), std::invalid_argument) << row.name;
        else
            blend.Deserialize(row.tree);
        EXPECT_EQ(blend.GetTypedSettings().GetIntensity(), row.intensity) << row.name;
        EXPECT_EQ(blend.GetTypedSettings().GetBlendingMode(), row.mode) << row.name;
    }
    Proc::SettingsEffectImageBlender record;
    record.SetIntensity(100.0f / 255.0f);
    EXPECT_EQ(BlendSettings(record).GetPropertyAccess()->GetProperty("alpha"), Value(100));
}

} // namespace
