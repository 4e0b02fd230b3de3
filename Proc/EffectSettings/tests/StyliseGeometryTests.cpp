// What sets the stylise and geometry classes apart from the common form: the additive
// geometry, the resize's own form, the tile's grid of nested effects, the texture's and the
// sketch's nested records with their two levels of defaults, the gradient stops, colour and
// name readers, tolerances, and the intensities that are saved as stored.

#include "EffectCases.h"
#include "FishEyeSettings.h"
#include "ImplodeSettings.h"
#include "LightLeaksSettings.h"
#include "PixelateSettings.h"
#include "PopArtSettings.h"
#include "Proc/ImplNames.h"
#include "RavararidaSettings.h"
#include "ResizeSettings.h"
#include "RotateSettings.h"
#include "SketchSettings.h"
#include "Tarsel/Exception.h"
#include "TextureSettings.h"
#include "TileSettings.h"
#include "TransposeSettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

using namespace PhotoCore;
using namespace EffectCases;
using TestTrees::List;
using TestTrees::Map;
using TestTrees::Value;

namespace {

// Parameterised and plain gtest cases pin down how the stylise and geometry effect settings load
// from and save to property trees, fold into one another, compare and report emptiness. Load rows
// feed the shared EffectLoad fixture, and save rows feed the StyliseGeometrySave fixture; both
// build objects with Made and read them back with Saved or ExpectProperties from EffectCases. The
// remaining tests cover the additive crop, flip and transpose, the resize's frame and scale
// record, the tile's grid of nested effects with its cloning and nesting bound, record emptiness,
// equality, and the enum name tables. Each test builds its own objects, so the constants at the
// top are the only state the cases share.
const std::string kCrop = "Proc::SettingsEffectCrop";
const std::string kFlip = "Proc::SettingsEffectFlip";
const std::string kTranspose = "Proc::SettingsEffectTranspose";
const std::string kRotate = "Proc::SettingsEffectRotate";
const std::string kHalfTone = "Proc::SettingsEffectHalfTone";
// Class ids come in two spellings, qualified record names and EFFECT_ tags, and both are passed
// unchanged to the factory.
const std::string kTexture = "EFFECT_TEXTURE";
const std::string kGradient = "EFFECT_GRADIENT";
const std::string kSketch = "EFFECT_SKETCH";
// A map placed where a scalar name is expected; the enum readers fall back to a default value for
// it rather than throwing or keeping the old value.
const PropertyTree kNotAScalar = Map({{"x", Value(1)}});
// The largest 32-bit unsigned value, held in 64 bits so rows can go past it: (kU32Max + 1) + 7 is
// 2^32 + 7, which crop keeps as 7.
const std::int64_t kU32Max = 0xFFFFFFFFLL;

// Builds one gradient stop in its saved form: the position under key and the colour text under
// value. Positions outside 0 to 255 are allowed here, so rows can test clamping.
PropertyTree Stop(int position, const std::string& colour)
{
    return Map({{"key", Value(position)}, {"value", Value(colour)}});
}

// ---------------------------------------------------------------------------------------
// Loading

INSTANTIATE_TEST_SUITE_P(
    StyliseGeometry, EffectLoad,
    testing::Values(
        LoadCase{"crop_absent_key_takes_the_default", kCrop, Map({{"x", Value(5)}}), Map({}), Map({{"x", Value(0)}})},
        LoadCase{"crop_keeps_the_low_32_bits", kCrop, Map({}), Map({{"width", Value((kU32Max + 1) + 7)}}),
                 Map({{"width", Value(7)}})},
        LoadCase{"transpose_from_a_map_is_no_rotation", kTranspose, Map({{"angle", Value("Angle_90")}}),
                 Map({{"angle", Map({})}}), Map({{"angle", Value("NoRotation")}})},
        LoadCase{"transpose_name_is_exact", kTranspose, Map({}), Map({{"angle", Value("angle_270")}}),
                 Map({{"angle", Value("NoRotation")}})},
        LoadCase{"rotate_pad_mode", kRotate, Map({}), Map({{"outputSizeMode", Value("enOutputSizePad")}}),
                 Map({{"outputSizeMode", Value("enOutputSizePad")}})},
        LoadCase{"rotate_mode_in_lower_case_is_original", kRotate, Map({{"outputSizeMode", Value("enOutputSizeCrop")}}),
                 Map({{"outputSizeMode", Value("enoutputsizepad")}}),
                 Map({{"outputSizeMode", Value("enOutputSizeOriginal")}})},
        LoadCase{"rotate_short_colour_counts_from_the_right", kRotate, Map({}), Map({{"color", Value("ff")}}),
                 Map({{"color", Value("000000ff")}})},
        // The keys are read in table order, not member order: those before the colour stay read.
        LoadCase{"rotate_bad_colour_keeps_it_and_what_came_before", kRotate,
                 Map({{"color", Value("ff000080")}, {"isBilinear", Value(false)}}),
                 Map({{"outputSizeMode", Value("enOutputSizePad")}, {"width", Value(3)}, {"color", Value("zz")}}),
                 Map({{"outputSizeMode", Value("enOutputSizePad")}, {"width", Value(3)}, {"isBilinear", Value(true)},
                      {"color", Value("ff000080")}}),
                 true, "invalid stoul argument"},
        LoadCase{"colour_beyond_32_bits_is_refused", kHalfTone, Map({}),
                 Map({{"backgroundColor", Value("1ffffffff")}}), Map({{"backgroundColor", Value("ffffffff")}}), true,
                 "stoul argument out of range"},
        LoadCase{"colour_with_prefix_and_capitals", kHalfTone, Map({}),
                 Map({{"backgroundColor", Value("0xFF8000FF")}}), Map({{"backgroundColor", Value("ff8000ff")}})},
        LoadCase{"pop_art_policy_by_exact_name", "Proc::SettingsEffectPopArt", Map({}),
                 Map({{"disproportionPolicy", Value("Expand")}}), Map({{"disproportionPolicy", Value("Expand")}})},
        LoadCase{"pop_art_policy_in_lower_case_is_shrink", "Proc::SettingsEffectPopArt",
                 Map({{"disproportionPolicy", Value("Expand")}}), Map({{"disproportionPolicy", Value("expand")}}),
                 Map({{"disproportionPolicy", Value("Shrink")}})},
        LoadCase{"pop_art_policy_from_a_map_is_shrink", "Proc::SettingsEffectPopArt",
                 Map({{"disproportionPolicy", Value("Expand")}}), Map({{"disproportionPolicy", kNotAScalar}}),
                 Map({{"disproportionPolicy", Value("Shrink")}})},
        LoadCase{"light_leaks_last_preset", "Proc::SettingsEffectLightLeaks", Map({}),
                 Map({{"preset", Value("enPreset16")}}), Map({{"preset", Value("enPreset16")}})},
        LoadCase{"light_leaks_number_as_text_is_the_first", "Proc::SettingsEffectLightLeaks",
                 Map({{"preset", Value("enPreset3")}}), Map({{"preset", Value("16")}}),
                 Map({{"preset", Value("enPreset1")}})},
        LoadCase{"pixelate_method_needs_its_prefix", "EFFECT_PIXELATE", Map({}),
                 Map({{"methodDownscale", Value("Lanczos")}, {"methodUpscale", Value("enLanczos")}}),
                 Map({{"methodDownscale", Value("enFastBilinear")}, {"methodUpscale", Value("enLanczos")}})},
        LoadCase{"coloured_glass_colour_and_alpha_are_apart", "EFFECT_COLORED_GLASS", Map({}),
                 Map({{"color", Value("ff000080")}, {"alpha", Value(kU32Max + 1)}}),
                 Map({{"color", Value("ff000080")}, {"alpha", Value(0)}})},
        LoadCase{"ravararida_absent_flag_is_true", "EFFECT_RAVARARIDA", Map({{"model64Bit", Value(false)}}), Map({}),
                 Map({{"model64Bit", Value(true)}})},
        LoadCase{"texture_resize_mode_in_lower_case_is_scale", kTexture, Map({{"resizeMode", Value("Tile")}}),
                 Map({{"resizeMode", Value("tile")}}), Map({{"resizeMode", Value("Scale")}})},
        LoadCase{"texture_empty_flip_map_restores_the_flip", kTexture,
                 Map({{"flip", Map({{"horizontal", Value(true)}, {"vertical", Value(true)}})}}),
                 Map({{"flip", Map({})}}),
                 Map({{"flip", Map({{"horizontal", Value(false)}, {"vertical", Value(false)}})}})},
        LoadCase{"texture_nested_transpose_and_position", kTexture, Map({}),
                 Map({{"transpose", Map({{"angle", Value("Angle_270")}})}, {"x", Value(0.25)}}),
                 Map({{"transpose", Map({{"angle", Value("Angle_270")}})}, {"x", Value(0.25)}, {"y", Value(0.5)}})},
        // Reading a list replaces the stops, so a stop can be removed.
        LoadCase{"gradient_list_replaces_the_stops", kGradient,
                 Map({{"gradient", List({Stop(0, "000000ff"), Stop(128, "808080ff")})}}),
                 Map({{"gradient", List({Stop(0, "000000ff"), Stop(255, "ffffffff")})}}),
                 Map({{"gradient", List({Stop(0, "000000ff"), Stop(255, "ffffffff")})}})},
        LoadCase{"gradient_later_stop_at_one_position_wins", kGradient, Map({}),
                 Map({{"gradient", List({Stop(256, "ff"), Stop(0, "ffffffff"), Stop(-1, "1")})}}),
                 Map({{"gradient", List({Stop(0, "ffffffff"), Stop(255, "00000001")})}})},
        LoadCase{"gradient_absent_has_no_stops", kGradient, Map({{"gradient", List({Stop(3, "ff")})}}), Map({}),
                 Map({{"gradient", List({})}})},
        LoadCase{"gradient_not_a_list_changes_nothing", kGradient, Map({{"gradient", List({Stop(3, "ff")})}}),
                 Map({{"gradient", Value(5)}}), Map({{"gradient", List({Stop(3, "000000ff")})}})},
        LoadCase{"gradient_bad_colour_keeps_the_stops_before", kGradient, Map({{"gradient", List({Stop(3, "ff")})}}),
                 Map({{"gradient", List({Stop(10, "ff"), Stop(20, "zz")})}}),
                 Map({{"gradient", List({Stop(10, "000000ff")})}}), true, "invalid stoul argument"},
        LoadCase{"gradient_colour_beyond_32_bits", kGradient, Map({}),
                 Map({{"gradient", List({Stop(10, "100000000")})}}), Map({{"gradient", List({})}}), true,
                 "stoul argument out of range"},
        // Two levels of defaults: an absent sub-record takes the sketch's, an absent key
        // inside a present one its own type's.
        LoadCase{"sketch_absent_charcoal_is_the_sketch_default", kSketch,
                 Map({{"charcoal", Map({{"radius", Value(0)}})}}), Map({}),
                 Map({{"charcoal", Map({{"radius", Value(3)}, {"sigma", Value(3.0)}})}})},
        LoadCase{"sketch_empty_charcoal_is_the_charcoal_default", kSketch, Map({}), Map({{"charcoal", Map({})}}),
                 Map({{"charcoal", Map({{"radius", Value(0)}, {"sigma", Value(0.5)}})}})},
        LoadCase{"sketch_empty_noise_is_the_noise_reference", kSketch, Map({}), Map({{"noise", Map({})}}),
                 Map({{"noise", Map({{"method", Value("Gaussian")}, {"seed", Value(0)}, {"strength", Value(0)}})}})},
        LoadCase{"sketch_absent_compose_is_colour_dodge", kSketch,
                 Map({{"compose", Map({{"operator", Value("HardMixCompositeOp")}})}}), Map({}),
                 Map({{"compose", Map({{"operator", Value("ColorDodgeCompositeOp")}})}})},
        LoadCase{"sketch_empty_compose_is_undefined", kSketch, Map({}), Map({{"compose", Map({})}}),
                 Map({{"compose", Map({{"operator", Value("UndefinedCompositeOp")}})}})},
        LoadCase{"sketch_unknown_operator_is_undefined", kSketch, Map({}),
                 Map({{"compose", Map({{"operator", Value("NoCompositeOp ")}})}}),
                 Map({{"compose", Map({{"operator", Value("UndefinedCompositeOp")}})}})},
        LoadCase{"sketch_operator_from_a_map_is_undefined", kSketch, Map({}),
                 Map({{"compose", Map({{"operator", kNotAScalar}})}}),
                 Map({{"compose", Map({{"operator", Value("UndefinedCompositeOp")}})}})},
        LoadCase{"sketch_motion_trace_points_default_to_zero", kSketch, Map({}),
                 Map({{"motion", Map({{"trace", List({Map({{"y", Value(5)}}), Map({})})}})}}),
                 Map({{"motion", Map({{"mode", Value("Radial")}, {"x", Value(0.5)}, {"y", Value(0.5)},
                                      {"strength", Value(0.5)}, {"angle", Value(0.0)},
                                      {"trace", List({Map({{"x", Value(0)}, {"y", Value(5)}}),
                                                      Map({{"x", Value(0)}, {"y", Value(0)}})})}})}})},
        LoadCase{"sketch_short_colour_is_the_default", kSketch, Map({{"color", Value("ffffffff")}}),
                 Map({{"color", Value("ff")}}), Map({{"color", Value("000000ff")}})},
        // The colour is the first key read: a bad one leaves the whole record as it was.
        LoadCase{"sketch_bad_colour_leaves_the_record", kSketch, Map({{"charcoal", Map({{"radius", Value(7)}})}}),
                 Map({{"color", Value("gg")}, {"charcoal", Map({})}}),
                 Map({{"color", Value("000000ff")}, {"charcoal", Map({{"radius", Value(7)}, {"sigma", Value(3.0)}})}}),
                 true, "invalid stoul argument"}),
    RowName<LoadCase>);

// ---------------------------------------------------------------------------------------
// Saving

class StyliseGeometrySave : public testing::TestWithParam<SaveCase>
{
};

// Builds the effect from the row, requires the save to give exactly the row's tree, then loads
// that tree into a fresh object and requires the same value and the same saved tree again, so
// every row is also a round trip.
TEST_P(StyliseGeometrySave, WritesExactlyTheChangedKeys)
{
    const SaveCase& row = GetParam();
    const auto effect = Made(row.classId, row.before);
    const PropertyTree saved = Saved(*effect);
    EXPECT_EQ(saved, row.saved);
    // A factory-made object starts from the class defaults, so only the written keys can make it
    // equal to the original; a key wrongly left out shows up as inequality.
    const auto loaded = IEffectSettings::CreateEffectSettings(row.classId);
    loaded->Deserialize(saved);
    // Equality after the load shows that leaving default-valued keys out lost nothing.
    EXPECT_TRUE(*loaded == *effect);
    EXPECT_EQ(Saved(*loaded), saved);
}

// Keys equal to their reference value are left out. The pop-art 0.1 is held as a float and written
// widened to double. Gradient stops come out in ascending position order. Inside sketch sub-maps
// the reference is the sub-record's own default, not the sketch's. Charcoal with sigma 0.5 keeps
// the sketch's radius 3, and against the charcoal default of radius 0 and sigma 0.5 only the
// radius differs. The sketch's noise strength 100 differs from the noise reference 0, so it is
// written beside the seed.
INSTANTIATE_TEST_SUITE_P(
    Rows, StyliseGeometrySave,
    testing::Values(
        SaveCase{"crop_largest_value_stays_positive", kCrop, Map({{"x", Value(kU32Max)}}),
                 Map({{"x", Value(kU32Max)}})},
        SaveCase{"flip_vertical", kFlip, Map({{"vertical", Value(true)}}), Map({{"vertical", Value(true)}})},
        SaveCase{"rotate_negative_width_and_colour_bytes", kRotate,
                 Map({{"width", Value(-5)}, {"color", Value("ff000080")}}),
                 Map({{"width", Value(-5)}, {"color", Value("ff000080")}})},
        SaveCase{"implode_mode_alone", "EFFECT_IMPLODE", Map({{"mode", Value("Expand")}}),
                 Map({{"mode", Value("Expand")}})},
        SaveCase{"deformation_size_zero_is_left_out", "EFFECT_DIRECTIONAL_AREA_DEFORMATION",
                 Map({{"strength", Value(0.5)}, {"fromX", Value(10)}, {"fromY", Value(20)}, {"toX", Value(30)},
                      {"toY", Value(40)}}),
                 Map({{"strength", Value(0.5)}, {"fromX", Value(10)}, {"fromY", Value(20)}, {"toX", Value(30)},
                      {"toY", Value(40)}})},
        SaveCase{"ravararida_flag_false", "EFFECT_RAVARARIDA", Map({{"model64Bit", Value(false)}}),
                 Map({{"model64Bit", Value(false)}})},
        // Equal to the default within the tolerance, yet not exactly: written.
        SaveCase{"pixelate_tiny_strength_is_written", "EFFECT_PIXELATE", Map({{"strength", Value(0.000005)}}),
                 Map({{"strength", Value(0.000005)}})},
        SaveCase{"pop_art_float_is_written_widened", "Proc::SettingsEffectPopArt", Map({{"intensity", Value(0.1)}}),
                 Map({{"intensity", Value(static_cast<double>(0.1f))}})},
        // Scaled values are written as stored, so a save and a load change nothing.
        SaveCase{"oil_paint_radius_as_stored", "Proc::SettingsEffectOilPaint",
                 Map({{"radius", Value(10)}, {"intensity", Value(0.5)}}),
                 Map({{"radius", Value(10)}, {"intensity", Value(0.5)}})},
        SaveCase{"retro_grain_as_stored", "Proc::SettingsEffectRetroArtefacts",
                 Map({{"grain", Value(7)}, {"scratches", Value(kU32Max)}, {"intensity", Value(0.5)}}),
                 Map({{"grain", Value(7)}, {"scratches", Value(kU32Max)}, {"intensity", Value(0.5)}})},
        SaveCase{"fish_eye_deviation_as_stored", "Proc::SettingsEffectFishEye",
                 Map({{"deviation", Value(2.0)}, {"intensity", Value(0.5)}}),
                 Map({{"deviation", Value(2.0)}, {"intensity", Value(0.5)}})},
        SaveCase{"texture_flip_writes_only_its_changed_key", kTexture,
                 Map({{"flip", Map({{"vertical", Value(true)}})}, {"resizeMode", Value("Tile")}}),
                 Map({{"flip", Map({{"vertical", Value(true)}})}, {"resizeMode", Value("Tile")}})},
        SaveCase{"gradient_stops_in_ascending_order", kGradient,
                 Map({{"gradient", List({Stop(255, "ffffffff"), Stop(0, "000000ff")})}}),
                 Map({{"gradient", List({Stop(0, "000000ff"), Stop(255, "ffffffff")})}})},
        SaveCase{"sketch_charcoal_radius_three_writes_only_the_radius", kSketch,
                 Map({{"charcoal", Map({{"sigma", Value(0.5)}})}}), Map({{"charcoal", Map({{"radius", Value(3)}})}})},
        SaveCase{"sketch_charcoal_at_its_own_default_is_an_empty_map", kSketch,
                 Map({{"charcoal", Map({{"radius", Value(0)}, {"sigma", Value(0.5)}})}}),
                 Map({{"charcoal", Map({})}})},
        SaveCase{"sketch_undefined_operator_is_an_empty_map", kSketch,
                 Map({{"compose", Map({{"operator", Value("UndefinedCompositeOp")}})}}), Map({{"compose", Map({})}})},
        // Inside the map the noise reference is 0, not the sketch's 100.
        SaveCase{"sketch_noise_keys_against_the_noise_reference", kSketch, Map({{"noise", Map({{"seed", Value(5)}})}}),
                 Map({{"noise", Map({{"seed", Value(5)}, {"strength", Value(100)}})}})},
        SaveCase{"sketch_motion_keys_against_a_default_radial_blur", kSketch,
                 Map({{"motion", Map({{"trace", List({Map({{"y", Value(5)}}), Map({{"x", Value(3)}})})}})}}),
                 Map({{"motion", Map({{"mode", Value("Linear")}, {"strength", Value(0.1)}, {"angle", Value(135.0)},
                                      {"trace", List({Map({{"y", Value(5)}}), Map({{"x", Value(3)}})})}})}})}),
    RowName<SaveCase>);

// ---------------------------------------------------------------------------------------
// Additive geometry

struct AddCase
{
    // Row label, printed by PrintTo below.
    std::string name;
    // Factory id for both objects in the row, since Add refuses an argument of another class.
    std::string classId;
    // Properties of the object that Add changes.
    PropertyTree first;
    // Properties of the object folded in; the test checks that Add leaves it unchanged.
    PropertyTree second;
    // Properties the first object must show after Add, checked with ExpectProperties.
    PropertyTree expected;
};

// gtest calls this to print a row, so failure output shows the row name instead of the struct's
// bytes.
void PrintTo(const AddCase& row, std::ostream* os)
{
    *os << row.name;
}

// Empty fixture; each row carries all the state its test needs.
class AdditiveGeometry : public testing::TestWithParam<AddCase>
{
};

// Folds the second object into the first and checks the result, while a clone taken beforehand
// proves that Add does not change its argument.
TEST_P(AdditiveGeometry, TheSecondFoldsIntoTheFirst)
{
    const AddCase& row = GetParam();
    const auto first = Made(row.classId, row.first);
    const auto second = Made(row.classId, row.second);
    // The clone must be taken before Add, or the comparison at the end could not detect a change
    // to the argument.
    const auto secondBefore = second->Clone();
    // Every row uses crop, flip or transpose, and each must report itself additive before Add is
    // exercised.
    EXPECT_TRUE(first->IsAdditive());
    first->Add(*second);
    ExpectProperties(*first, row.expected);
    EXPECT_TRUE(*second == *secondBefore);
}

// Worked rows: crop offsets add (10 + 5 = 15, 20 + 5 = 25) while width and height take the
// second's values. kU32Max + 2 wraps to 1, and the width becomes 0 because the second's default
// replaces it. Flips combine by exclusive or (true ^ true = false, false ^ true = true). Transpose
// angles add modulo a full turn: 90 + 270 and 180 + 180 both give NoRotation, and 270 + 0 stays
// 270.
INSTANTIATE_TEST_SUITE_P(
    Rows, AdditiveGeometry,
    testing::Values(
        AddCase{"crop_offsets_add_and_size_is_replaced", kCrop,
                Map({{"x", Value(10)}, {"y", Value(20)}, {"width", Value(100)}, {"height", Value(50)}}),
                Map({{"x", Value(5)}, {"y", Value(5)}, {"width", Value(30)}, {"height", Value(30)}}),
                Map({{"x", Value(15)}, {"y", Value(25)}, {"width", Value(30)}, {"height", Value(30)}})},
        AddCase{"crop_offset_wraps_at_32_bits", kCrop, Map({{"x", Value(kU32Max)}}), Map({{"x", Value(2)}}),
                Map({{"x", Value(1)}, {"width", Value(0)}})},
        AddCase{"flip_is_exclusive_or", kFlip, Map({{"horizontal", Value(true)}}),
                Map({{"horizontal", Value(true)}, {"vertical", Value(true)}}),
                Map({{"horizontal", Value(false)}, {"vertical", Value(true)}})},
        AddCase{"transpose_90_and_270_is_a_full_turn", kTranspose, Map({{"angle", Value("Angle_90")}}),
                Map({{"angle", Value("Angle_270")}}), Map({{"angle", Value("NoRotation")}})},
        AddCase{"transpose_180_and_180", kTranspose, Map({{"angle", Value("Angle_180")}}),
                Map({{"angle", Value("Angle_180")}}), Map({{"angle", Value("NoRotation")}})},
        AddCase{"transpose_plus_no_rotation_is_unchanged", kTranspose, Map({{"angle", Value("Angle_270")}}), Map({}),
                Map({{"angle", Value("Angle_270")}})}),
    RowName<AddCase>);

// Checks that rotate, texture, sketch and tile report themselves not additive. It also checks that
// Add on a crop given a flip throws std::bad_cast, and that a transpose holding an angle outside
// the enum adds as no turn.
TEST(AdditiveGeometry, OnlyTheThreeAreAdditiveAndEachTakesOnlyItsOwnClass)
{
    // effectSettingsTileStub is the tile's factory id, which the tile's saved trees below also
    // carry under name.
    for (const std::string& id : {kRotate, kTexture, kSketch, std::string("effectSettingsTileStub")})
        EXPECT_FALSE(IEffectSettings::CreateEffectSettings(id)->IsAdditive()) << id;
    const auto crop = IEffectSettings::CreateEffectSettings(kCrop);
    // Add casts its argument to its own class, so a mismatched class throws instead of being
    // silently ignored.
    EXPECT_THROW(crop->Add(*IEffectSettings::CreateEffectSettings(kFlip)), std::bad_cast);

    // A negative angle left by the setter turns nothing.
    Proc::SettingsEffectTranspose negative;
    negative.SetAngle(static_cast<Proc::SettingsEffectTranspose::Angle>(-1));
    TransposeSettings transpose;
    // The left side starts at NoRotation, so the assertion shows that the -1 angle contributes no
    // turn at all.
    transpose.Add(TransposeSettings(negative));
    EXPECT_EQ(transpose.GetTypedSettings().GetAngle(), Proc::SettingsEffectTranspose::NoRotation);
}

// ---------------------------------------------------------------------------------------
// Resize

Proc::SettingsResizer FramedResizer(std::uint32_t ax, std::uint32_t ay)
{
    Proc::SettingsResizer resizer;
    // Custom crop mode with a 1920 by 1080 frame; ax and ay are the aspect parts, and passing zero
    // for both gives a frame that the loader refuses.
    resizer.SetCustomMode(Proc::SettingsResizer::enCustomCrop, Conf::FrameInfo{1920, 1080, ax, ay});
    return resizer;
}

// A default resize writes an empty map and offers no property access through either the mutable or
// the const overload, so it is driven only by its typed record and its own keys.
TEST(Resize, ANewObjectSavesNothingAndHasNoProperties)
{
    ResizeSettings resize;
    EXPECT_EQ(Saved(resize), Map({}));
    EXPECT_FALSE(resize.GetPropertyAccess());
    EXPECT_FALSE(std::as_const(resize).GetPropertyAccess());
}

TEST(Resize, ACustomFrameRoundTripsThroughTheRecord)
{
    const ResizeSettings source(FramedResizer(16, 9));
    // The save writes the frame under frameInfo with width, height and both aspect parts; the
    // custom mode itself is not written.
    const PropertyTree tree = Saved(source);
    EXPECT_EQ(tree, Map({{"frameInfo", Map({{"width", Value(1920)}, {"height", Value(1080)}, {"ax", Value(16)},
                                            {"ay", Value(9)}})}}));

    Proc::SettingsResizer target;
    // The target must already be in custom frame mode; outside the two custom modes the load takes
    // nothing from the tree, as the scale test below shows.
    target.SetSizeMode(Proc::SettingsResizer::enSizeCustomFrame);
    ResizeSettings loaded(target);
    loaded.Deserialize(tree);
    EXPECT_EQ(loaded.GetTypedSettings().GetFrameInfo(), (Conf::FrameInfo{1920, 1080, 16, 9}));
    // The custom mode is not saved: the loading object hands on the one it holds.
    EXPECT_EQ(loaded.GetTypedSettings().GetCustomMode(), Proc::SettingsResizer::enCustomPad);
}

// A frame with zero aspect is saved without ax and ay. Loading it throws a Tarsel::Exception and
// leaves the typed resizer as it was.
TEST(Resize, AFrameWithoutAspectIsRefusedAndTheRecordKept)
{
    const PropertyTree tree = Saved(ResizeSettings(FramedResizer(0, 0)));
    // Zero aspect parts are left out of the saved tree, which is why the load below finds no
    // aspect.
    EXPECT_EQ(tree, Map({{"frameInfo", Map({{"width", Value(1920)}, {"height", Value(1080)}})}}));

    const Proc::SettingsResizer framed = FramedResizer(4, 3);
    // The object starts from a frame with aspect 4 and 3, so the test can see that the failed load
    // did not overwrite it.
    ResizeSettings loaded(framed);
    try {
        loaded.Deserialize(Map({{"resolution", Value(300.0)}, {"frameInfo", tree["frameInfo"]}}));
        FAIL() << "nothing thrown";
    } catch (const Tarsel::Exception& e) {
        EXPECT_STREQ(e.what(), "Aspect is not specified");
    }
    // The resizer record is unchanged by the failed load.
    EXPECT_TRUE(loaded.GetTypedSettings() == framed);
    // The resolution from the same failed load is kept, so the load is not all-or-nothing: only
    // the resizer record is protected.
    EXPECT_EQ(loaded.GetResolution(), 300.0);

    // A tree without any frame is refused the same way.
    EXPECT_THROW(loaded.Deserialize(Map({})), Tarsel::Exception);
}

TEST(Resize, AScaleFactorRoundTripsThroughTheRecord)
{
    Proc::SettingsResizer scaled;
    // Setting a custom scale is enough for the save to write scaleFactor.
    scaled.SetCustomScale(0.5);
    const PropertyTree tree = Saved(ResizeSettings(scaled));
    EXPECT_EQ(tree, Map({{"scaleFactor", Value(0.5)}}));

    Proc::SettingsResizer target;
    // As with the frame, the target must be in custom scale mode for the load to take the scale
    // factor.
    target.SetSizeMode(Proc::SettingsResizer::enSizeCustomScale);
    ResizeSettings loaded(target);
    loaded.Deserialize(tree);
    EXPECT_EQ(loaded.GetTypedSettings().GetScaleFactor(), 0.5);

    // Outside the two custom modes the record takes nothing from the tree.
    ResizeSettings plain;
    // A default resizer is in neither custom mode, so after loading the scale tree it still equals
    // a fresh record.
    plain.Deserialize(tree);
    EXPECT_TRUE(plain.GetTypedSettings() == Proc::SettingsResizer());
}

TEST(Resize, UnitsResolutionAndImplementationName)
{
    ResizeSettings resize;
    // Units are read by exact lower-case name, and implName is kept as text and saved back as it
    // was read.
    resize.Deserialize(Map({{"uom", Value("inches")}, {"resolution", Value(72.0)}, {"implName", Value("other")}}));
    EXPECT_EQ(resize.GetUOM(), ResizeSettings::Inches);
    EXPECT_EQ(Saved(resize),
              Map({{"implName", Value("other")}, {"uom", Value("inches")}, {"resolution", Value(72.0)}}));
    // GetImplName still gives FFMPEG, although other was read and saved.
    EXPECT_EQ(resize.GetImplName(), Proc::ImplNames::FFMPEG);
    // A name differing only in case is not found, so the unit falls back to Pixels. The absent
    // resolution resets to -1.0 rather than keeping 72, so absent keys take defaults on each load.
    resize.Deserialize(Map({{"uom", Value("Inches")}}));
    EXPECT_EQ(resize.GetUOM(), ResizeSettings::Pixels);
    EXPECT_EQ(resize.GetResolution(), -1.0);

    // A unit value with no table entry is saved as an empty string rather than a number.
    resize.SetUOM(static_cast<ResizeSettings::SizeUOM>(6));
    EXPECT_EQ(Saved(resize)["uom"], Value(""));
}

TEST(Resize, ResolutionsCompareWithinATolerance)
{
    // Builds a default resize that differs from the others only in its resolution.
    const auto withResolution = [](double resolution) {
        ResizeSettings resize;
        resize.SetResolution(resolution);
        return resize;
    };
    // Resolutions differing by 5e-6 count as equal, and 2e-5 does not, so the tolerance lies
    // between the two.
    EXPECT_TRUE(withResolution(300.0) == withResolution(300.000005));
    EXPECT_FALSE(withResolution(300.0) == withResolution(300.00002));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN never compares equal, even to itself, because the tolerance comparison fails for it.
    EXPECT_FALSE(withResolution(nan) == withResolution(nan));

    ResizeSettings moved = withResolution(300.0);
    moved.SetUOM(ResizeSettings::Mm);
    // The move constructor carries both the resolution and the unit into the new object.
    ResizeSettings target(std::move(moved));
    EXPECT_EQ(target.GetResolution(), 300.0);
    EXPECT_EQ(target.GetUOM(), ResizeSettings::Mm);
}

// ---------------------------------------------------------------------------------------
// Tile

std::shared_ptr<IEffectSettings> Rotated(double angle)
{
    // Wraps a rotate record with the given angle in a shared effect, the form that the tile's pre,
    // post and cell lists hold.
    Proc::SettingsEffectRotate record;
    record.SetAngle(angle);
    return RotateSettings::Create(record);
}

PropertyTree SavedRotate(double angle)
{
    // The tree a nested rotate saves: its class id under name, then only the angle, because every
    // other key is at its default.
    return Map({{"name", Value(kRotate)}, {"angle", Value(angle)}});
}

TEST(Tile, GridShapesAndTheirSavedForm)
{
    // A default tile has no rows, yet it still writes an empty effectRows list.
    EXPECT_EQ(Saved(TileSettings()), Map({{"effectRows", List({})}}));

    // The arguments are columns, then rows: three row maps, each holding two empty cell lists.
    const TileSettings grid(2, 3);
    EXPECT_EQ(grid.GetWidth(), 2u);
    EXPECT_EQ(grid.GetHeight(), 3u);
    const PropertyTree twoCells = Map({{"cols", List({List({}), List({})})}});
    EXPECT_EQ(Saved(grid), Map({{"effectRows", List({twoCells, twoCells, twoCells})}}));

    // With zero columns, each row is saved as an empty map with no cols key.
    const TileSettings noColumns(0, 2);
    EXPECT_EQ(noColumns.GetWidth(), 0u);
    EXPECT_EQ(Saved(noColumns), Map({{"effectRows", List({Map({}), Map({})})}}));
    // With zero rows the width also reads 0, although three columns were asked for.
    const TileSettings noRows(3, 0);
    EXPECT_EQ(noRows.GetWidth(), 0u);
    EXPECT_EQ(noRows.GetHeight(), 0u);
}

// A grid with pre, post and cell effects, including a null entry and a nested tile, must save each
// nested effect with its class name and load back equal.
TEST(Tile, NestedEffectsAreSavedPolymorphicallyAndReadBack)
{
    TileSettings tile(2, 1);
    tile.Pre().push_back(Rotated(10.0));
    // A null entry is kept, saved as an empty tree and read back as null, so list positions stay
    // stable.
    tile.Post().push_back(nullptr);
    tile.Effect(1, 0).push_back(Rotated(20.0));
    // A nested tile is saved with its own name and its own empty effectRows, which lets the load
    // make the right class.
    tile.Effect(1, 0).push_back(std::make_shared<TileSettings>());
    const PropertyTree tree = Saved(tile);
    EXPECT_EQ(tree, Map({{"pre", List({SavedRotate(10.0)})},
                         {"post", List({PropertyTree()})},
                         {"effectRows",
                          List({Map({{"cols", List({List({}),
                                                    List({SavedRotate(20.0),
                                                          Map({{"name", Value("effectSettingsTileStub")},
                                                               {"effectRows", List({})}})})})}})})}}));

    TileSettings loaded;
    loaded.Deserialize(tree);
    EXPECT_TRUE(loaded == tile);
    EXPECT_EQ(loaded.Post().size(), 1u);
    EXPECT_EQ(loaded.Post()[0], nullptr);
    // The second effect in cell (1, 0) comes back as a TileSettings, showing that the name picks
    // the class on load.
    EXPECT_NE(dynamic_cast<TileSettings*>(loaded.Effect(1, 0)[1].get()), nullptr);
    EXPECT_EQ(Saved(loaded), tree);
}

TEST(Tile, CopiesCloneEveryEffectAndKeepTheBasePart)
{
    TileSettings source;
    // The load sets the base part's implName and a one-by-one grid, which the copy and the
    // assignment must both carry.
    source.Deserialize(Map({{"implName", Value("other")}, {"effectRows", List({Map({{"cols", List({List({})})}})})}}));
    // One effect placed twice becomes two objects in a copy.
    const auto shared = Rotated(5.0);
    source.Pre().push_back(shared);
    source.Effect(0, 0).push_back(shared);

    // Clone returns the base interface, so it is cast back to reach the tile's accessors.
    const auto clone = std::dynamic_pointer_cast<TileSettings>(source.Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(*clone == source);
    EXPECT_EQ(clone->GetImplName(), "other");
    // Different pointers show that nested effects are cloned, not shared with the source.
    EXPECT_NE(clone->Pre()[0], source.Pre()[0]);
    EXPECT_NE(clone->Effect(0, 0)[0], source.Effect(0, 0)[0]);
    EXPECT_NE(clone->Pre()[0], clone->Effect(0, 0)[0]);

    TileSettings assigned(4, 4);
    // Assignment replaces the four-by-four grid with the source's one-by-one grid instead of
    // merging the two.
    assigned = source;
    EXPECT_TRUE(assigned == source);
    EXPECT_EQ(assigned.GetWidth(), 1u);

    // Changing an effect in the copy leaves the source as it was.
    clone->Pre()[0]->GetPropertyAccess()->SetProperty("angle", Value(9.0));
    EXPECT_FALSE(*clone == source);
    // The source's rotate still reads 5.0, which proves that the clone's edit went to its own
    // object.
    EXPECT_EQ(std::as_const(*source.Pre()[0]).GetPropertyAccess()->GetProperty("angle"), Value(5.0));
}

TEST(Tile, ComparisonIsByValueAndPosition)
{
    TileSettings a;
    TileSettings b;
    // Same effects in a different order are unequal, so lists are compared by position.
    a.Pre() = {Rotated(1.0), Rotated(2.0)};
    b.Pre() = {Rotated(2.0), Rotated(1.0)};
    EXPECT_FALSE(a == b);
    b.Pre() = {Rotated(1.0), Rotated(2.0)};
    EXPECT_TRUE(a == b);
    // A null entry equals only a null at the same position, and the check runs in both directions
    // to catch a lopsided comparison.
    b.Pre()[1] = nullptr;
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(b == a);
    a.Pre()[1] = nullptr;
    EXPECT_TRUE(a == b);

    // Equal pre lists with a different grid size are unequal, so the cells count in equality.
    b.SetSize(1, 1);
    EXPECT_FALSE(a == b);
}

TEST(Tile, SetSizeEmptiesTheCellsButNotPreAndPost)
{
    TileSettings tile(2, 2);
    tile.Pre().push_back(Rotated(1.0));
    tile.Post().push_back(Rotated(2.0));
    tile.Effect(1, 1).push_back(Rotated(3.0));
    // SetSize to the same shape still empties every cell, while pre and post keep their entries.
    tile.SetSize(2, 2);
    EXPECT_TRUE(tile.Effect(1, 1).empty());
    EXPECT_EQ(tile.Pre().size(), 1u);
    EXPECT_EQ(tile.Post().size(), 1u);
    // Effect(column, row) checks both indices; column 2 is past width 2, so it throws
    // out_of_range.
    EXPECT_THROW(tile.Effect(2, 0), std::out_of_range);
    // The const overload checks the same way; here row 2 is past height 2.
    EXPECT_THROW(std::as_const(tile).Effect(0, 2), std::out_of_range);
}

TEST(Tile, ReadingFollowsTheKindOfEachEntry)
{
    TileSettings tile(1, 1);
    tile.Pre().push_back(Rotated(1.0));
    tile.Post().push_back(Rotated(2.0));
    // A scalar pre is not a list, so pre keeps its entry, while the absent post and the absent
    // effectRows are emptied.
    tile.Deserialize(Map({{"pre", Value(5)}}));
    EXPECT_EQ(tile.Pre().size(), 1u);
    EXPECT_TRUE(tile.Post().empty());
    EXPECT_EQ(tile.GetHeight(), 0u);

    // Ragged rows are kept as read, and copy and compare safely.
    tile.Deserialize(Map({{"effectRows", List({Map({{"cols", List({List({}), Value(7)})}}), Map({}),
                                               Map({{"cols", Value(3)}}),
                                               Map({{"cols", List({List({SavedRotate(4.0)})})}})})}}));
    // The width is 2, which matches the two cells of the first row.
    EXPECT_EQ(tile.GetWidth(), 2u);
    EXPECT_EQ(tile.GetHeight(), 4u);
    // The scalar 7 in the first row is read as an empty cell rather than refused.
    EXPECT_TRUE(tile.Effect(1, 0).empty());
    // Row 1 was an empty map and has no cells, so every column in it throws.
    EXPECT_THROW(tile.Effect(0, 1), std::out_of_range);
    EXPECT_EQ(tile.Effect(0, 3).size(), 1u);
    const TileSettings copy(tile);
    EXPECT_TRUE(copy == tile);
    EXPECT_EQ(copy.Effect(0, 3).size(), 1u);
    // A regular grid of the same overall size is unequal to the ragged one, so equality compares
    // the shape of each row.
    EXPECT_FALSE(copy == TileSettings(2, 4));
}

TEST(Tile, AFailingEffectKeepsWhatWasReadBefore)
{
    TileSettings tile;
    // The second pre entry has no name, and the load throws out_of_range.
    EXPECT_THROW(tile.Deserialize(Map({{"pre", List({SavedRotate(1.0), Map({{"angle", Value(2.0)}})})}})),
                 std::out_of_range);
    // The first entry was read before the failure and stays.
    EXPECT_EQ(tile.Pre().size(), 1u);

    try {
        const PropertyTree unknown = Map({{"name", Value("nope")}});
        // The unknown name sits in the second row; the exception text carries it in parentheses.
        tile.Deserialize(Map({{"effectRows", List({Map({{"cols", List({List({})})}}),
                                                   Map({{"cols", List({List({unknown})})}})})}}));
        FAIL() << "nothing thrown";
    } catch (const Tarsel::Exception& e) {
        EXPECT_STREQ(e.what(), "Unknown Effect Setting type (nope)!");
    }
    // The absent pre was emptied before the failure was reached.
    EXPECT_TRUE(tile.Pre().empty());
    // The first row was read before the throw and is kept.
    EXPECT_EQ(tile.GetHeight(), 1u);
}

TEST(Tile, NestedTilesLoadWithinTheNestingBound)
{
    // Builds a chain of depth tiles, each outer tile holding the previous one in pre; a depth of 1
    // is a lone tile.
    const auto nested = [](int depth) {
        PropertyTree tree = Map({{"name", Value("effectSettingsTileStub")}});
        for (int i = 1; i < depth; ++i) {
            PropertyTree outer = Map({{"name", Value("effectSettingsTileStub")}});
            outer["pre"].convertToList().push_back(std::move(tree));
            tree = std::move(outer);
        }
        return tree;
    };
    std::shared_ptr<IEffectSettings> effect;
    // Exactly kMaxNesting levels load; one more level throws below, which bounds recursion on deep
    // input.
    EXPECT_NO_THROW(EffectSettings::DeserializePtr(nested(EffectSettings::kMaxNesting), effect));
    // Comparing with a clone walks the whole chain, so cloning and equality also cope with the
    // deepest allowed nesting.
    EXPECT_TRUE(*effect == *effect->Clone());
    EXPECT_THROW(EffectSettings::DeserializePtr(nested(EffectSettings::kMaxNesting + 1), effect), Tarsel::Exception);
}

TEST(Tile, IsCreatedThroughTheFactory)
{
    const auto made = IEffectSettings::CreateEffectSettings("effectSettingsTileStub");
    ASSERT_NE(std::dynamic_pointer_cast<TileSettings>(made), nullptr);
    // A factory-made tile is not empty, even with no cells.
    EXPECT_FALSE(made->IsEmpty());
    // Add accepts another tile without throwing, although the tile reports itself not additive.
    EXPECT_NO_THROW(made->Add(TileSettings(1, 1)));
    // Add given any other class throws bad_cast, the same as crop does.
    EXPECT_THROW(made->Add(*Rotated(1.0)), std::bad_cast);
    EXPECT_TRUE(TileSettings::Create(3, 2)->GetWidth() == 3u);
}

// ---------------------------------------------------------------------------------------
// Records, emptiness and equality

TEST(StyliseGeometry, TheEffectIsNeverEmptyWhateverItsRecordSays)
{
    // For each of these ids, the default record reports itself empty while the wrapping effect
    // reports non-empty.
    for (const char* id : {"EFFECT_IMPLODE", "EFFECT_CHARCOAL", "EFFECT_DIRECTIONAL_AREA_DEFORMATION",
                                  "EFFECT_RAVARARIDA", "EFFECT_PIXELATE", "EFFECT_COLORED_GLASS", "EFFECT_TEXTURE",
                                  "EFFECT_GRADIENT"}) {
        const auto effect = IEffectSettings::CreateEffectSettings(id);
        EXPECT_TRUE(effect->GetEffectSettings().IsEmpty()) << id;
        EXPECT_FALSE(effect->IsEmpty()) << id;
    }
}

struct EmptinessCase
{
    std::string name;
    std::string classId;
    PropertyTree properties;
    // Expected IsEmpty of the inner record, which each record class decides by its own rule.
    bool recordEmpty;
};

// gtest calls this to print a row, so failure output shows the row name.
void PrintTo(const EmptinessCase& row, std::ostream* os)
{
    *os << row.name;
}

class RecordEmptiness : public testing::TestWithParam<EmptinessCase>
{
};

TEST_P(RecordEmptiness, FollowsTheRecordsOwnRule)
{
    const EmptinessCase& row = GetParam();
    // GetEffectSettings exposes the inner record, whose own rule is tested rather than the
    // effect's.
    EXPECT_EQ(Made(row.classId, row.properties)->GetEffectSettings().IsEmpty(), row.recordEmpty);
}

// NaN compares unequal to every value, so a NaN alpha or strength counts as set in the rows below.
const double kNan = std::numeric_limits<double>::quiet_NaN();

// Rules shown by the rows: a texture needs an alpha and its name alone is not enough. Charcoal
// needs a radius, and deformation needs a strength. The style model needs a non-zero working size.
// Pixelate strengths within the tolerance of zero, or negative, count as empty, while NaN does
// not. Coloured glass needs an alpha, and an opaque colour alone is not enough.
INSTANTIATE_TEST_SUITE_P(
    Rows, RecordEmptiness,
    testing::Values(
        EmptinessCase{"implode_with_strength", "EFFECT_IMPLODE", Map({{"strength", Value(0.5)}}), false},
        EmptinessCase{"texture_without_alpha", kTexture, Map({{"texture", Value("paper")}}), true},
        EmptinessCase{"texture_with_alpha", kTexture, Map({{"texture", Value("paper")}, {"alpha", Value(0.3)}}), false},
        EmptinessCase{"texture_with_nan_alpha", kTexture, Map({{"texture", Value("paper")}, {"alpha", Value(kNan)}}),
                      false},
        EmptinessCase{"gradient_with_a_stop", kGradient, Map({{"gradient", List({Stop(1, "ff")})}}), false},
        EmptinessCase{"charcoal_sigma_without_radius", "EFFECT_CHARCOAL", Map({{"sigma", Value(4.0)}}), true},
        EmptinessCase{"deformation_points_without_strength", "EFFECT_DIRECTIONAL_AREA_DEFORMATION",
                      Map({{"fromX", Value(1)}, {"toY", Value(9)}, {"size", Value(4)}}), true},
        EmptinessCase{"ravararida_model_without_working_size", "EFFECT_RAVARARIDA",
                      Map({{"modelName", Value("mosaic")}, {"workingSize", Value(0)}}), true},
        EmptinessCase{"ravararida_model", "EFFECT_RAVARARIDA", Map({{"modelName", Value("mosaic")}}), false},
        EmptinessCase{"pixelate_tiny_strength", "EFFECT_PIXELATE", Map({{"strength", Value(0.000005)}}), true},
        EmptinessCase{"pixelate_negative_strength", "EFFECT_PIXELATE", Map({{"strength", Value(-1.0)}}), true},
        EmptinessCase{"pixelate_nan_strength", "EFFECT_PIXELATE", Map({{"strength", Value(kNan)}}), false},
        EmptinessCase{"coloured_glass_opaque_colour_without_alpha", "EFFECT_COLORED_GLASS",
                      Map({{"color", Value("ff0000ff")}}), true},
        EmptinessCase{"coloured_glass_with_alpha", "EFFECT_COLORED_GLASS", Map({{"alpha", Value(128)}}), false}),
    RowName<EmptinessCase>);

TEST(StyliseGeometry, EqualityLeavesOutWhatTheRecordsLeaveOut)
{
    // Builds two objects of one class from the two trees and compares them through the effect's
    // ==.
    const auto equal = [](const std::string& id, const PropertyTree& a, const PropertyTree& b) {
        return *Made(id, a) == *Made(id, b);
    };
    // Denoising does not make another style, though it is saved.
    const PropertyTree denoised = Map({{"denoiseChroma", Value(1)}, {"denoiseBlurRadius", Value(2.0)}});
    EXPECT_TRUE(equal("EFFECT_RAVARARIDA", Map({}), denoised));
    // The denoise keys are still saved, so they survive a round trip although == ignores them.
    EXPECT_NE(Saved(*Made("EFFECT_RAVARARIDA", denoised)), Map({}));
    // model64Bit does count in equality.
    EXPECT_FALSE(equal("EFFECT_RAVARARIDA", Map({}), Map({{"model64Bit", Value(false)}})));
    // The pixelate strength 5e-6 is within the tolerance, but 2e-5 is not, the same bounds as the
    // resize resolution.
    EXPECT_TRUE(equal("EFFECT_PIXELATE", Map({}), Map({{"strength", Value(0.000005)}})));
    EXPECT_FALSE(equal("EFFECT_PIXELATE", Map({}), Map({{"strength", Value(0.00002)}})));
    EXPECT_FALSE(equal("EFFECT_IMPLODE", Map({{"strength", Value(0.5)}}),
                       Map({{"strength", Value(0.5)}, {"mode", Value("Expand")}})));
    // A NaN strength makes two otherwise identical records unequal.
    EXPECT_FALSE(equal("EFFECT_DIRECTIONAL_AREA_DEFORMATION", Map({{"strength", Value(kNan)}}),
                       Map({{"strength", Value(kNan)}})));
    // implName is not part of the sketch's equality.
    EXPECT_TRUE(equal(kSketch, Map({}), Map({{"implName", Value("other")}})));
    // The effect's == on two different classes gives false without throwing.
    EXPECT_FALSE(*Made("EFFECT_PIXELATE", Map({})) == *Made("EFFECT_COLORED_GLASS", Map({})));

    const auto pixelate = Made("EFFECT_PIXELATE", Map({}));
    // The record's IsEqualTo, by contrast, casts and throws bad_cast across classes, so code
    // comparing records of unknown class should go through the effect.
    EXPECT_THROW(pixelate->GetEffectSettings().IsEqualTo(Made("EFFECT_COLORED_GLASS", Map({}))->GetEffectSettings()),
                 std::bad_cast);
    EXPECT_THROW(Made("EFFECT_IMPLODE", Map({}))->GetEffectSettings().IsEqualTo(
                     Made(kRotate, Map({}))->GetEffectSettings()),
                 std::bad_cast);
    // SetEffectSettings also casts, so a record of another class is refused with bad_cast.
    EXPECT_THROW(pixelate->SetEffectSettings(Proc::SettingsEffectImplode()), std::bad_cast);

    // The style model's suffix has no key and survives a load and a copy.
    const auto style = Made("EFFECT_RAVARARIDA", Map({}));
    style->Deserialize(Map({{"modelName", Value("mosaic")}}));
    const auto clone = style->Clone();
    // The clone's record keeps the suffix .t7 and the loaded model name.
    const auto& record = dynamic_cast<const Proc::SettingsEffectRavararida&>(clone->GetEffectSettings());
    EXPECT_EQ(record.GetModelSuffix(), ".t7");
    EXPECT_EQ(record.GetModelName(), "mosaic");
}

TEST(StyliseGeometry, SettingOnePropertyChangesOnlyItsOwnKeys)
{
    // Setting one key inside flip fills the other flip key with its default, and the texture name
    // reads as empty.
    const auto texture = Made(kTexture, Map({{"flip", Map({{"horizontal", Value(true)}})},
                                             {"transpose", Map({{"angle", Value("Angle_180")}})}}));
    ExpectProperties(*texture, Map({{"flip", Map({{"horizontal", Value(true)}, {"vertical", Value(false)}})},
                                    {"transpose", Map({{"angle", Value("Angle_180")}})}, {"texture", Value("")}}));

    // The capitalised Charcoal key matches no property and is ignored, as the properties and the
    // save below show.
    const auto sketch = Made(kSketch, Map({{"charcoal", Map({{"sigma", Value(2.0)}})}, {"Charcoal", Value(1)}}));
    // Setting only sigma keeps the sketch's radius 3, not charcoal's own 0; compose stays at the
    // sketch's ColorDodgeCompositeOp.
    ExpectProperties(*sketch, Map({{"charcoal", Map({{"radius", Value(3)}, {"sigma", Value(2.0)}})},
                                   {"compose", Map({{"operator", Value("ColorDodgeCompositeOp")}})}}));
    // Both charcoal keys are written because both differ from charcoal's own default of radius 0
    // and sigma 0.5; compose is at the sketch default and left out.
    EXPECT_EQ(Saved(*sketch), Map({{"charcoal", Map({{"radius", Value(3)}, {"sigma", Value(2.0)}})}}));

    const auto deformation = Made("EFFECT_DIRECTIONAL_AREA_DEFORMATION",
                                  Map({{"strength", Value(0.5)}, {"size", Value(4)}}));
    // Setting size leaves strength as it was.
    deformation->GetPropertyAccess()->SetProperty("size", Value(8));
    ExpectProperties(*deformation, Map({{"strength", Value(0.5)}, {"size", Value(8)}}));
}

// Scaled values are stored as given and written as stored, whatever the intensity.
TEST(StyliseGeometry, ScaledValuesSurviveASaveAndALoad)
{
    // The radius is kept as given at intensity 0.5, not scaled.
    const auto oil = Made("Proc::SettingsEffectOilPaint", Map({{"radius", Value(10)}, {"intensity", Value(0.5)}}));
    ExpectProperties(*oil, Map({{"radius", Value(10)}}));
    // Setting the radius later stores the new value as given too.
    oil->GetPropertyAccess()->SetProperty("radius", Value(5));
    ExpectProperties(*oil, Map({{"radius", Value(5)}}));

    const auto fishEye =
        Made("Proc::SettingsEffectFishEye", Map({{"deviation", Value(2.0)}, {"intensity", Value(0.5)}}));
    ExpectProperties(*fishEye, Map({{"deviation", Value(2.0)}}));
    // The effective deviation is 1.0 here, half the stored 2.0 at intensity 0.5, while the
    // property still reads 2.0.
    EXPECT_EQ(dynamic_cast<const Proc::SettingsEffectFishEye&>(fishEye->GetEffectSettings()).GetEffectiveDeviation(),
              1.0);
    // Two save and load rounds would show drift if the effective value were written instead of the
    // stored one.
    for (int round = 0; round < 2; ++round)
        fishEye->Deserialize(Saved(*fishEye));
    ExpectProperties(*fishEye, Map({{"deviation", Value(2.0)}, {"intensity", Value(0.5)}}));
}

// ---------------------------------------------------------------------------------------
// Names

TEST(StyliseGeometry, ValuesWithoutANameAreWrittenEmptyAndReadAsTheFallback)
{
    Proc::SettingsEffectRotate rotate;
    // 9 is outside the mode table, so it has no name.
    rotate.SetOutputSizeMode(static_cast<Proc::SettingsEffectRotate::OutputSizeMode>(9));
    const PropertyTree rotateTree = Saved(RotateSettings(rotate));
    // A value without a name is saved as an empty string.
    EXPECT_EQ(rotateTree, Map({{"outputSizeMode", Value("")}}));
    RotateSettings rotateLoaded(rotate);
    // The loading object holds 9, yet the empty name loads as enOutputSizeOriginal, so an unknown
    // name replaces the held value.
    rotateLoaded.Deserialize(rotateTree);
    EXPECT_EQ(rotateLoaded.GetTypedSettings().GetOutputSizeMode(), Proc::SettingsEffectRotate::enOutputSizeOriginal);

    Proc::SettingsEffectPixelate pixelate;
    // 11 is one past the last of the 11 scale methods, which run from 0 to 10.
    pixelate.SetMethodUpscale(static_cast<Proc::SettingsEffectPixelate::ScaleMethod>(11));
    EXPECT_EQ(Saved(PixelateSettings(pixelate)), Map({{"methodUpscale", Value("")}}));

    // The operator's fallback is not 0 but -1.
    Proc::SettingsEffectSketch sketch;
    sketch.SetCompose(Proc::SettingsEffectCompose(static_cast<Proc::SettingsEffectCompose::Operator>(100)));
    const PropertyTree sketchTree = Saved(SketchSettings(sketch));
    // The unnamed operator is saved as an empty string inside the compose map.
    EXPECT_EQ(sketchTree, Map({{"compose", Map({{"operator", Value("")}})}}));
    SketchSettings sketchLoaded;
    sketchLoaded.Deserialize(sketchTree);
    // The empty name loads as UndefinedCompositeOp, whose value is -1, as the table test below
    // shows.
    EXPECT_EQ(sketchLoaded.GetTypedSettings().GetCompose().GetOperator(),
              Proc::SettingsEffectCompose::UndefinedCompositeOp);
}

template <class E>
void ExpectNames(const std::vector<std::pair<E, std::string>>& names)
{
    // The table size must equal the number of pairs, so no extra entry can hide, and each value is
    // checked to map to its name and back.
    EXPECT_EQ(EnumNames<E>::kTable.size(), names.size());
    for (const auto& [value, name] : names) {
        EXPECT_EQ(EnumToName(value), name);
        EXPECT_EQ(EnumFromName<E>(name), value);
    }
}

TEST(StyliseGeometry, NameTablesHoldExactlyTheStoredNames)
{
    using Compose = Proc::SettingsEffectCompose;
    // Names in value order starting from -1, so UndefinedCompositeOp is -1 and NoCompositeOp is 0.
    const std::vector<std::string> operators = {
        "UndefinedCompositeOp", "NoCompositeOp", "ModulusAddCompositeOp", "AtopCompositeOp", "BlendCompositeOp",
        "BumpmapCompositeOp", "ChangeMaskCompositeOp", "ClearCompositeOp", "ColorBurnCompositeOp",
        "ColorDodgeCompositeOp", "ColorizeCompositeOp", "CopyBlackCompositeOp", "CopyBlueCompositeOp",
        "CopyCompositeOp", "CopyCyanCompositeOp", "CopyGreenCompositeOp", "CopyMagentaCompositeOp",
        "CopyOpacityCompositeOp", "CopyRedCompositeOp", "CopyYellowCompositeOp", "DarkenCompositeOp",
        "DstAtopCompositeOp", "DstCompositeOp", "DstInCompositeOp", "DstOutCompositeOp", "DstOverCompositeOp",
        "DifferenceCompositeOp", "DisplaceCompositeOp", "DissolveCompositeOp", "ExclusionCompositeOp",
        "HardLightCompositeOp", "HueCompositeOp", "InCompositeOp", "LightenCompositeOp", "LinearLightCompositeOp",
        "LuminizeCompositeOp", "MinusDstCompositeOp", "ModulateCompositeOp", "MultiplyCompositeOp", "OutCompositeOp",
        "OverCompositeOp", "OverlayCompositeOp", "PlusCompositeOp", "ReplaceCompositeOp", "SaturateCompositeOp",
        "ScreenCompositeOp", "SoftLightCompositeOp", "SrcAtopCompositeOp", "SrcCompositeOp", "SrcInCompositeOp",
        "SrcOutCompositeOp", "SrcOverCompositeOp", "ModulusSubtractCompositeOp", "ThresholdCompositeOp",
        "XorCompositeOp", "DivideDstCompositeOp", "DistortCompositeOp", "BlurCompositeOp", "PegtopLightCompositeOp",
        "VividLightCompositeOp", "PinLightCompositeOp", "LinearDodgeCompositeOp", "LinearBurnCompositeOp",
        "MathematicsCompositeOp", "DivideSrcCompositeOp", "MinusSrcCompositeOp", "DarkenIntensityCompositeOp",
        "LightenIntensityCompositeOp", "HardMixCompositeOp"};
    std::vector<std::pair<Compose::Operator, std::string>> composeNames;
    for (std::size_t i = 0; i < operators.size(); ++i)
        composeNames.emplace_back(static_cast<Compose::Operator>(static_cast<int>(i) - 1), operators[i]);
    ExpectNames(composeNames);
    // ColorDodgeCompositeOp is entry 9 of the list, so its value is 8; HardMixCompositeOp is entry
    // 68, so its value is 67.
    EXPECT_EQ(EnumFromName<Compose::Operator>("ColorDodgeCompositeOp"), 8);
    EXPECT_EQ(EnumFromName<Compose::Operator>("HardMixCompositeOp"), 67);

    using Pixelate = Proc::SettingsEffectPixelate;
    // Eleven methods with values 0 to 10; each name carries the en prefix, which is why Lanczos
    // without it is not found on load.
    const std::vector<std::string> methods = {"enFastBilinear", "enBilinear", "enBicubic", "enX",
                                              "enPoint",        "enArea",     "enBicublin", "enGauss",
                                              "enSinc",         "enLanczos",  "enSpline"};
    std::vector<std::pair<Pixelate::ScaleMethod, std::string>> methodNames;
    for (std::size_t i = 0; i < methods.size(); ++i)
        methodNames.emplace_back(static_cast<Pixelate::ScaleMethod>(i), methods[i]);
    ExpectNames(methodNames);

    using LightLeaks = Proc::SettingsEffectLightLeaks;
    std::vector<std::pair<LightLeaks::Preset, std::string>> presets;
    // Values 0 to 15 are named enPreset1 to enPreset16, so the text 16 is not a preset name.
    for (int i = 0; i < 16; ++i)
        presets.emplace_back(static_cast<LightLeaks::Preset>(i), "enPreset" + std::to_string(i + 1));
    ExpectNames(presets);

    // Unit names are lower case, which is why Inches does not load.
    ExpectNames<ResizeSettings::SizeUOM>({{ResizeSettings::Pixels, "pixels"},
                                          {ResizeSettings::Percents, "percents"},
                                          {ResizeSettings::Cm, "cm"},
                                          {ResizeSettings::Inches, "inches"},
                                          {ResizeSettings::Mm, "mm"},
                                          {ResizeSettings::Points, "points"}});
    using Rotate = Proc::SettingsEffectRotate;
    ExpectNames<Rotate::OutputSizeMode>({{Rotate::enOutputSizeOriginal, "enOutputSizeOriginal"},
                                         {Rotate::enOutputSizeCustom, "enOutputSizeCustom"},
                                         {Rotate::enOutputSizeCrop, "enOutputSizeCrop"},
                                         {Rotate::enOutputSizePad, "enOutputSizePad"}});
    using Transpose = Proc::SettingsEffectTranspose;
    ExpectNames<Transpose::Angle>({{Transpose::NoRotation, "NoRotation"},
                                   {Transpose::Angle_90, "Angle_90"},
                                   {Transpose::Angle_180, "Angle_180"},
                                   {Transpose::Angle_270, "Angle_270"}});
    ExpectNames<Proc::SettingsEffectTexture::ResizeMode>(
        {{Proc::SettingsEffectTexture::Scale, "Scale"}, {Proc::SettingsEffectTexture::Tile, "Tile"}});
    ExpectNames<Proc::SettingsEffectImplode::Mode>(
        {{Proc::SettingsEffectImplode::Shrink, "Shrink"}, {Proc::SettingsEffectImplode::Expand, "Expand"}});
    ExpectNames<Proc::SettingsEffectPopArt::DisproportionPolicy>(
        {{Proc::SettingsEffectPopArt::Shrink, "Shrink"}, {Proc::SettingsEffectPopArt::Expand, "Expand"}});
}

} // namespace
