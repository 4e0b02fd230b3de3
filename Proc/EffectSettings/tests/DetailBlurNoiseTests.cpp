// What sets the detail, blur and noise classes apart from the common form: enumerations with
// their own fallbacks, low-bit truncation, the failure rules of field and accessor entries, the
// radial trace, the nested shape masks and the colours.

#include "BlurAdaptiveSettings.h"
#include "BlurBokehSettings.h"
#include "BlurMotionSettings.h"
#include "BlurRadialSettings.h"
#include "BlurSettings.h"
#include "DetailBlurNoiseFields.h"
#include "DetailsEnhanceExSettings.h"
#include "EdgeDetectSettings.h"
#include "EffectCases.h"
#include "GuidedFilterSettings.h"
#include "NoiseVideoSettings.h"
#include "Tarsel/Exception.h"
#include "VignetteFilterSettings.h"
#include "VignetteSettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace PhotoCore;
using namespace EffectCases;
using TestTrees::List;
using TestTrees::Map;
using TestTrees::kNotAScalar;
using TestTrees::Point;
using TestTrees::Value;

namespace {

// Class ids that Made passes to CreateEffectSettings; the other classes in the tables are named by
// literal ids, some in the Proc:: form and some in the EFFECT_ form.
const std::string kBlur = "Proc::SettingsEffectBlur";
const std::string kSmartBlur = "Proc::SettingsEffectSmartBlur";
const std::string kRadial = "Proc::SettingsEffectBlurRadial";
const std::string kNoise = "Proc::SettingsEffectNoiseVideo";
const std::string kEdge = "Proc::SettingsEffectEdgeDetect";
const std::string kVignetteFilter = "Proc::SettingsEffectVignetteFilter";
const std::string kTiltShift = "Proc::SettingsEffectTiltShift";
// 2^32, whose low 32 bits are all zero: kAbove32Bits + 5 keeps 5 after truncation to 32 bits, and
// kAbove32Bits - 2 leaves 0xFFFFFFFE, which reads as -2 as a signed 32-bit value.
const std::int64_t kAbove32Bits = std::int64_t{1} << 32;

// A shape mask's twelve keys: a default-constructed mask's values with the given changes.
PropertyTree Mask(std::initializer_list<std::pair<std::string, PropertyTree>> changes)
{
    // These twelve values are what a loaded alpha shows for every key it leaves out, so a change
    // to the plain mask defaults has to be made here as well.
    PropertyTree mask = Map({{"shape", Value("Ellipse")}, {"thresholdMode", Value("ShapeSizeBased")},
                             {"x", Value(0.5)}, {"y", Value(0.5)}, {"width", Value(1.0)}, {"height", Value(1.0)},
                             {"threshold", Value(0.0)}, {"rotationAngle", Value(0.0)}, {"foreground", Value(255)},
                             {"background", Value(0)}, {"foregroundTilt", Value(0.0)},
                             {"backgroundTilt", Value(0.0)}});
    // Each change replaces the default under its key, so Mask({}) is the plain mask and a row
    // names only the keys it expects to differ.
    for (const auto& [key, value] : changes)
        mask[key] = value;
    return mask;
}

// The vignette's own alpha differs from the plain mask only in swapped foreground and background.
// An absent alpha loads as this mask, while keys missing inside a given alpha take the plain mask
// values.
const PropertyTree kVignetteAlpha = Mask({{"foreground", Value(0)}, {"background", Value(255)}});

// Each row goes through RunLoadCase: Made sets the before properties on a default object, the tree
// is deserialized, and the expected properties are read back. RowName makes the row name the test
// suffix, so names must be unique. Worked reads: kernelLength 2^32+5 reads 5, strength 2^32-1
// reads -1, and foreground 300 keeps its low 8 bits as 44. A colour "ff" reads 000000ff. "xyz"
// throws from stoul and leaves 000000ff, while "100000000" throws out of range and keeps the old
// colour. The denoiser row shows that keys after a failing one keep their old values.
INSTANTIATE_TEST_SUITE_P(
    DetailBlurNoise, EffectLoad,
    testing::Values(
        LoadCase{"unknown_algorithm_is_gaussian", kBlur, Map({{"algorithm", Value("Median")}}),
                 Map({{"algorithm", Value("Bogus")}}), Map({{"algorithm", Value("Gaussian")}})},
        LoadCase{"unknown_scale_type_is_absolute", kBlur, Map({{"scaleType", Value("RelativeMin")}}),
                 Map({{"scaleType", List({})}}), Map({{"scaleType", Value("Absolute")}})},
        LoadCase{"pixel_format_names_are_exact", kBlur, Map({}), Map({{"pixelFormat", Value("rgb24")}}),
                 Map({{"pixelFormat", Value("None")}})},
        LoadCase{"pixel_format_with_a_blank_is_none", kBlur, Map({}), Map({{"pixelFormat", Value("RGB24 ")}}),
                 Map({{"pixelFormat", Value("None")}})},
        LoadCase{"absent_pixel_format_takes_the_default", kBlur, Map({{"pixelFormat", Value("_0RGB")}}), Map({}),
                 Map({{"pixelFormat", Value("RGB24")}})},
        LoadCase{"kernel_length_keeps_low_32_bits", kBlur, Map({}),
                 Map({{"kernelLength", Value((std::int64_t{1} << 32) + 5)}}), Map({{"kernelLength", Value(5)}})},
        LoadCase{"strength_all_ones_is_minus_one", "EFFECT_DETAILS", Map({}),
                 Map({{"strength", Value((std::int64_t{1} << 32) - 1)}}), Map({{"strength", Value(-1)}})},
        LoadCase{"absent_strength_resets", "EFFECT_DETAILS_EX", Map({{"strength", Value(1.5)}}), Map({}),
                 Map({{"strength", Value(0.0)}})},
        LoadCase{"smart_blur_value_keeps_low_32_bits", kSmartBlur, Map({}),
                 Map({{"chromaBlur", Value((std::int64_t{1} << 32) + 5)}}), Map({{"chromaBlur", Value(5)}})},
        // A field keeps its value when the conversion fails; an accessor is zeroed first.
        LoadCase{"field_keeps_its_value_on_failure", "EFFECT_DETAILS", Map({{"strength", Value(5)}}),
                 Map({{"strength", kNotAScalar}}), Map({{"strength", Value(5)}}), true},
        LoadCase{"accessor_is_zeroed_on_failure", "Proc::SettingsEffectSharpen", Map({{"level", Value(2.0)}}),
                 Map({{"level", kNotAScalar}}), Map({{"level", Value(0.0)}}), true},
        // A name that is no name is not a failure: the table's own fallback, not zero.
        LoadCase{"non_scalar_algorithm_reads_the_fallback", kBlur, Map({{"algorithm", Value("Median")}}),
                 Map({{"algorithm", kNotAScalar}}), Map({{"algorithm", Value("Gaussian")}})},
        // Radial blur: the trace and the mode.
        LoadCase{"trace_that_is_no_list_is_kept_even_under_reset", kRadial,
                 Map({{"trace", List({Point(1, 2)})}}), Map({{"trace", Value("abc")}}),
                 Map({{"trace", List({Point(1, 2)})}})},
        LoadCase{"empty_trace_list_empties_the_trace", kRadial, Map({{"trace", List({Point(1, 2)})}}),
                 Map({{"trace", List({})}}), Map({{"trace", List({})}})},
        LoadCase{"absent_trace_takes_the_default", kRadial, Map({{"trace", List({Point(1, 2)})}}), Map({}),
                 Map({{"trace", List({})}})},
        LoadCase{"saved_trace_reads_back_with_its_zeros", kRadial, Map({}),
                 Map({{"trace", List({Map({}), Map({{"x", Value(3)}}), Map({{"y", Value(-2)}})})}}),
                 Map({{"trace", List({Point(0, 0), Point(3, 0), Point(0, -2)})}})},
        LoadCase{"trace_coordinate_keeps_low_32_bits", kRadial, Map({}),
                 Map({{"trace", List({Map({{"x", Value(kAbove32Bits + 3)}})})}}),
                 Map({{"trace", List({Point(3, 0)})}})},
        LoadCase{"failed_trace_keeps_the_points_read_before", kRadial,
                 Map({{"trace", List({Point(1, 2)})}, {"strength", Value(2.0)}}),
                 Map({{"strength", Value(0.25)}, {"trace", List({Map({{"x", Value(5)}}), Value("no map")})}}),
                 Map({{"strength", Value(0.25)}, {"trace", List({Point(5, 0)})}}), true},
        LoadCase{"radial_double_keeps_its_value_on_failure", kRadial, Map({{"strength", Value(2.0)}}),
                 Map({{"x", Value(0.25)}, {"strength", kNotAScalar}}),
                 Map({{"x", Value(0.25)}, {"strength", Value(2.0)}}), true},
        LoadCase{"mode_custom", kRadial, Map({}), Map({{"mode", Value("Custom")}}), Map({{"mode", Value("Custom")}})},
        LoadCase{"mode_in_lower_case_is_radial", kRadial, Map({{"mode", Value("Linear")}}),
                 Map({{"mode", Value("linear")}}), Map({{"mode", Value("Radial")}})},
        // Video noise: accessor entries, so a failure leaves zero.
        LoadCase{"noise_method_by_name", kNoise, Map({}), Map({{"method", Value("MultiplicativeGaussianNoise")}}),
                 Map({{"method", Value("MultiplicativeGaussianNoise")}})},
        LoadCase{"noise_method_in_lower_case_is_gaussian", kNoise, Map({{"method", Value("Poisson")}}),
                 Map({{"method", Value("poisson")}}), Map({{"method", Value("Gaussian")}})},
        LoadCase{"noise_strength_keeps_low_32_bits", kNoise, Map({}),
                 Map({{"strength", Value(kAbove32Bits + 7)}}), Map({{"strength", Value(7)}})},
        LoadCase{"absent_seed_takes_the_default", kNoise, Map({{"seed", Value(9)}, {"method", Value("Uniform")}}),
                 Map({{"method", Value("Uniform")}}), Map({{"seed", Value(0)}, {"method", Value("Uniform")}})},
        LoadCase{"noise_strength_is_zeroed_on_failure", kNoise, Map({{"strength", Value(5)}}),
                 Map({{"seed", Value(4)}, {"strength", kNotAScalar}}),
                 Map({{"seed", Value(4)}, {"strength", Value(0)}}), true},
        // Edge detection, emboss and the denoisers.
        LoadCase{"edge_mode_with_a_blank_is_none", kEdge, Map({}), Map({{"mode", Value("Colormix ")}}),
                 Map({{"mode", Value("None")}})},
        LoadCase{"edge_mode_colormix", kEdge, Map({}), Map({{"mode", Value("Colormix")}}),
                 Map({{"mode", Value("Colormix")}})},
        LoadCase{"absent_high_threshold_takes_the_default", kEdge, Map({{"highThreshold", Value(9.0)}}),
                 Map({{"lowThreshold", Value(0.5)}}),
                 Map({{"highThreshold", Value(0.75)}, {"lowThreshold", Value(0.5)}})},
        LoadCase{"emboss_x_keeps_low_32_bits", "Proc::SettingsEffectEmboss", Map({}),
                 Map({{"x", Value(kAbove32Bits + 3)}, {"y", Value(-4)}}), Map({{"x", Value(3)}, {"y", Value(-4)}})},
        LoadCase{"wavelet_depth_keeps_low_32_bits", "Proc::SettingsEffectDenoiseOvercompleteWavelet", Map({}),
                 Map({{"depth", Value(kAbove32Bits + 7)}, {"lumaStrength", Value(-1e300)}}),
                 Map({{"depth", Value(7)}, {"lumaStrength", Value(-1e300)}})},
        LoadCase{"denoiser_stops_at_the_failing_key", "Proc::SettingsEffectDenoiseChromaLuma",
                 Map({{"chromaStrength", Value(8.0)}}),
                 Map({{"lumaStrength", kNotAScalar}, {"chromaStrength", Value(1.0)}}),
                 Map({{"lumaStrength", Value(0.0)}, {"chromaStrength", Value(8.0)}}), true},
        // Own blur records.
        LoadCase{"absent_adaptive_sigma_takes_the_default", "EFFECT_BLUR_ADAPTIVE", Map({{"sigma", Value(4.0)}}),
                 Map({}), Map({{"sigma", Value(1.0)}})},
        LoadCase{"motion_radius_keeps_low_32_bits", "EFFECT_BLUR_MOTION", Map({{"sigma", Value(2.0)}}),
                 Map({{"radius", Value(kAbove32Bits - 2)}}), Map({{"radius", Value(-2)}, {"sigma", Value(0.0)}})},
        LoadCase{"bokeh_text_keeps_its_value_on_failure", "EFFECT_BLUR_BOKEH", Map({{"bokeh", Value("disc")}}),
                 Map({{"bokeh", kNotAScalar}}), Map({{"bokeh", Value("disc")}}), true},
        // Vignette filter: enumerations and a colour through accessors.
        LoadCase{"filter_names", kVignetteFilter, Map({}),
                 Map({{"form", Value("enForm3")}, {"smooth", Value("enLin")}, {"aspect", Value("enOgn")}}),
                 Map({{"form", Value("enForm3")}, {"smooth", Value("enLin")}, {"aspect", Value("enOgn")}})},
        LoadCase{"filter_form_not_in_the_table_is_the_first", kVignetteFilter, Map({}), Map({{"form", Value("enForm7")}}),
                 Map({{"form", Value("enForm1")}})},
        LoadCase{"filter_intensity_is_narrowed_to_float", kVignetteFilter, Map({}), Map({{"intensity", Value(0.1)}}),
                 Map({{"intensity", Value(static_cast<double>(0.1f))}})},
        LoadCase{"filter_short_colour_fills_the_last_byte", kVignetteFilter, Map({{"color", Value("abcdef01")}}),
                 Map({{"color", Value("ff")}}), Map({{"color", Value("000000ff")}})},
        LoadCase{"filter_bad_colour_is_opaque_black", kVignetteFilter,
                 Map({{"color", Value("abcdef01")}, {"intensity", Value(0.25)}}),
                 Map({{"form", Value("enForm4")}, {"color", Value("xyz")}}),
                 Map({{"form", Value("enForm4")}, {"color", Value("000000ff")}, {"intensity", Value(0.25)}}), true,
                 "invalid stoul argument"},
        // Vignette and tilt-shift: two levels of defaults for the nested mask.
        LoadCase{"absent_alpha_takes_the_vignette_alpha", "EFFECT_VIGNETTE",
                 Map({{"alpha", Map({{"foreground", Value(10)}})}}), Map({}), Map({{"alpha", kVignetteAlpha}})},
        LoadCase{"keys_absent_from_alpha_take_the_mask_defaults", "EFFECT_VIGNETTE", Map({}),
                 Map({{"alpha", Map({{"x", Value(0.25)}})}}), Map({{"alpha", Mask({{"x", Value(0.25)}})}})},
        LoadCase{"mask_foreground_keeps_low_8_bits", "EFFECT_VIGNETTE", Map({}),
                 Map({{"alpha", Map({{"foreground", Value(300)}, {"shape", Value("Hexagon")}})}}),
                 Map({{"alpha", Mask({{"foreground", Value(44)}, {"shape", Value("Circle")}})}})},
        LoadCase{"vignette_colour_with_prefix", "EFFECT_VIGNETTE", Map({}), Map({{"color", Value("0xab")}}),
                 Map({{"color", Value("000000ab")}})},
        LoadCase{"vignette_colour_out_of_range_keeps_its_value", "EFFECT_VIGNETTE",
                 Map({{"color", Value("abcdef01")}}),
                 Map({{"alpha", Map({{"width", Value(0.5)}})}, {"color", Value("100000000")}}),
                 Map({{"color", Value("abcdef01")}, {"alpha", Mask({{"width", Value(0.5)}})}}), true,
                 "stoul argument out of range"},
        LoadCase{"absent_alpha_takes_the_tilt_shift_band", kTiltShift,
                 Map({{"alpha", Map({{"height", Value(0.5)}})}}), Map({}),
                 Map({{"alpha", Mask({{"shape", Value("Rectangle")}, {"height", Value(0.25)}})}})},
        LoadCase{"tilt_shift_blur_keeps_low_32_bits", kTiltShift, Map({}), Map({{"blur", Value(kAbove32Bits + 5)}}),
                 Map({{"blur", Value(5)}})},
        LoadCase{"tilt_shift_field_keeps_its_value_on_failure", kTiltShift, Map({{"sharpen", Value(3)}}),
                 Map({{"blur", Value(1)}, {"sharpen", kNotAScalar}}),
                 Map({{"blur", Value(1)}, {"sharpen", Value(3)}}), true}),
    RowName<LoadCase>);

// Each row sets before on a default object and expects Serialize to write exactly saved, so a key
// at its default is left out. A radial point writes only its nonzero coordinates, an unknown
// filter form is written as enForm1, and intensity 0.1 comes back as the double widened from 0.1f.
// In the alpha rows, the alpha key appears because it differs from the vignette's alpha, yet it
// holds only keys that differ from the plain mask.
INSTANTIATE_TEST_SUITE_P(
    DetailBlurNoise, EffectSave,
    testing::Values(
        SaveCase{"trace_leaves_out_zero_coordinates", kRadial,
                 Map({{"trace", List({Point(0, 0), Point(3, 0), Point(0, -2)})}}),
                 Map({{"trace", List({Map({}), Map({{"x", Value(3)}}), Map({{"y", Value(-2)}})})}})},
        SaveCase{"noise_method_by_name", kNoise, Map({{"method", Value("Impulse")}, {"seed", Value(-1)}}),
                 Map({{"method", Value("Impulse")}, {"seed", Value(-1)}})},
        SaveCase{"adaptive_radius_once_it_differs", "EFFECT_BLUR_ADAPTIVE", Map({{"radius", Value(2.0)}}),
                 Map({{"radius", Value(2.0)}})},
        SaveCase{"motion_radius_as_an_integer", "EFFECT_BLUR_MOTION", Map({{"radius", Value(-2)}}),
                 Map({{"radius", Value(-2)}})},
        SaveCase{"dct_overlap_alone", "Proc::SettingsEffectDenoiseDCT", Map({{"overlapSize", Value(7)}}),
                 Map({{"overlapSize", Value(7)}})},
        SaveCase{"edge_mode_by_name", kEdge, Map({{"mode", Value("Colormix")}}), Map({{"mode", Value("Colormix")}})},
        SaveCase{"emboss_negative_x", "Proc::SettingsEffectEmboss", Map({{"x", Value(-1)}}),
                 Map({{"x", Value(-1)}})},
        SaveCase{"filter_unknown_form_is_written_as_the_first", kVignetteFilter, Map({{"form", Value("enForm7")}}),
                 Map({{"form", Value("enForm1")}})},
        SaveCase{"filter_float_is_written_exactly_widened", kVignetteFilter, Map({{"intensity", Value(0.1)}}),
                 Map({{"intensity", Value(static_cast<double>(0.1f))}})},
        SaveCase{"vignette_colour_alone", "EFFECT_VIGNETTE", Map({{"color", Value("abcdef01")}}),
                 Map({{"color", Value("abcdef01")}})},
        // Equal to a plain mask in every key, yet not to the vignette's own alpha.
        SaveCase{"alpha_at_the_mask_defaults_is_an_empty_map", "EFFECT_VIGNETTE",
                 Map({{"alpha", Map({{"foreground", Value(255)}, {"background", Value(0)}})}}),
                 Map({{"alpha", Map({})}})},
        SaveCase{"mask_byte_255_is_written_as_255", "EFFECT_VIGNETTE",
                 Map({{"alpha", Map({{"foreground", Value(255)}})}}),
                 Map({{"alpha", Map({{"background", Value(255)}})}})},
        SaveCase{"tilt_shift_sharpen_minus_one", kTiltShift, Map({{"sharpen", Value(-1)}}),
                 Map({{"sharpen", Value(-1)}})}),
    RowName<SaveCase>);

// Setting one property by name leaves the others at their defaults and adds nothing else to the
// saved tree.
TEST(DetailBlurNoise, SetPropertyChangesOnlyItsValue)
{
    // Only lumaBlur is set, yet lumaRadius reads 3 and lumaThreshold reads 10, so those are the
    // class defaults.
    const auto blur = Made(kSmartBlur, Map({{"lumaBlur", Value(3)}}));
    ExpectProperties(*blur, Map({{"lumaBlur", Value(3)}, {"lumaRadius", Value(3)}, {"chromaBlur", Value(0)},
                                 {"lumaThreshold", Value(10)}}));
    // lumaRadius equals its default and is left out, so only the changed key is written.
    EXPECT_EQ(Saved(*blur), Map({{"lumaBlur", Value(3)}}));
    // The capitalised name "Strength" changes nothing that Serialize writes, so the saved tree is
    // empty.
    const auto details = Made("EFFECT_DETAILS", Map({{"Strength", Value(2)}}));
    EXPECT_EQ(Saved(*details), Map({}));
}

// Enumerations are saved by name and integers as signed values, including -1 and -2.
TEST(DetailBlurNoise, SavedFormsOfEnumerationsAndNumbers)
{
    EXPECT_EQ(Saved(*Made(kBlur, Map({{"algorithm", Value("Median")}, {"planesMask", Value(-1)}}))),
              Map({{"algorithm", Value("Median")}, {"planesMask", Value(-1)}}));
    EXPECT_EQ(Saved(*Made("EFFECT_DETAILS", Map({{"strength", Value(-2)}}))), Map({{"strength", Value(-2)}}));

    // A record is built directly so that SetPixelFormat can take a raw enumeration value.
    Proc::SettingsEffectBlur record(Proc::SettingsEffectBlur::Gaussian);
    // This raw value has no entry in the name table, so it is written as an empty string.
    record.SetPixelFormat(static_cast<Proc::PixFmt>(1));
    const PropertyTree tree = Saved(BlurSettings(record));
    EXPECT_EQ(tree, Map({{"pixelFormat", Value("")}}));
    // In a fresh object the empty name reads as PIX_FMT_NONE, whereas an absent key takes RGB24,
    // as a load row shows.
    BlurSettings loaded;
    loaded.Deserialize(tree);
    EXPECT_EQ(loaded.GetTypedSettings().GetPixelFormat(), Proc::PIX_FMT_NONE);

    // NaN compares unequal to every value, itself included, so it can never match a default and
    // never match a clone.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const std::string& id : {kBlur, std::string("Proc::SettingsEffectSharpen")}) {
        // The blur's double property is devX and the sharpen's is level.
        const std::string key = id == kBlur ? "devX" : "level";
        const auto effect = Made(id, Map({{key, Value(nan)}}));
        // A count of 1 means the NaN key was written.
        EXPECT_EQ(Saved(*effect).getMap().count(key), 1u) << id;
        // The clone copies the NaN, and NaN != NaN makes the two objects unequal.
        EXPECT_FALSE(*effect == *effect->Clone()) << id;
    }
}

// The class IsEmpty follows the record for DETAILS and smart blur, while blur and sharpen report
// non-empty even at their defaults.
TEST(DetailBlurNoise, EmptinessFollowsTheRecordOnlyWhereTheClassSaysSo)
{
    // A default DETAILS object is empty and one with strength -1 is not; smart blur likewise turns
    // non-empty once chromaSharpen is 1.
    EXPECT_TRUE(Made("EFFECT_DETAILS", Map({}))->IsEmpty());
    EXPECT_FALSE(Made("EFFECT_DETAILS", Map({{"strength", Value(-1)}}))->IsEmpty());
    EXPECT_TRUE(Made(kSmartBlur, Map({}))->IsEmpty());
    EXPECT_FALSE(Made(kSmartBlur, Map({{"chromaSharpen", Value(1)}}))->IsEmpty());
    // Blur and sharpen answer non-empty with nothing set.
    EXPECT_FALSE(Made(kBlur, Map({}))->IsEmpty());
    EXPECT_FALSE(Made("Proc::SettingsEffectSharpen", Map({}))->IsEmpty());

    // The extended class never answers empty, though its record does at zero.
    const DetailsEnhanceExSettings extended;
    // Called through the interface reference, this is the class's answer; the next line asks the
    // typed record, which answers empty.
    EXPECT_FALSE(static_cast<const IEffectSettings&>(extended).IsEmpty());
    EXPECT_TRUE(extended.GetTypedSettings().IsEmpty());
    Proc::SettingsEffectDetailsEnhanceEx record;
    // -0.0 compares equal to 0.0, so the record stays empty; NaN compares unequal to zero, so it
    // does not.
    record.SetStrength(-0.0);
    EXPECT_TRUE(record.IsEmpty());
    record.SetStrength(std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(record.IsEmpty());
    // Objects of the two detail classes are unequal even at their defaults.
    EXPECT_FALSE(*Made("EFFECT_DETAILS", Map({})) == *Made("EFFECT_DETAILS_EX", Map({})));
}

// The sizes are checked so that an extra table entry fails here, and each value must map to its
// name and back.
TEST(DetailBlurNoise, NameTablesHoldExactlyTheStoredNames)
{
    using Blur = Proc::SettingsEffectBlur;
    const std::vector<std::pair<Blur::Algorithm, std::string>> algorithms = {
        {Blur::Homogeneous, "Homogeneous"}, {Blur::Gaussian, "Gaussian"}, {Blur::Median, "Median"},
        {Blur::Bilateral, "Bilateral"}};
    EXPECT_EQ(EnumNames<Blur::Algorithm>::kTable.size(), algorithms.size());
    for (const auto& [value, name] : algorithms) {
        EXPECT_EQ(EnumToName(value), name);
        EXPECT_EQ(EnumFromName<Blur::Algorithm>(name), value);
    }
    // Lookup is exact: a lower-case name and an empty name both give the fallback, Gaussian.
    EXPECT_EQ(EnumFromName<Blur::Algorithm>("gaussian"), Blur::Gaussian);
    EXPECT_EQ(EnumFromName<Blur::Algorithm>(""), Blur::Gaussian);

    const std::vector<std::pair<Blur::ScaleType, std::string>> scaleTypes = {
        {Blur::Absolute, "Absolute"}, {Blur::Relative, "Relative"}, {Blur::RelativeMax, "RelativeMax"},
        {Blur::RelativeMin, "RelativeMin"}};
    EXPECT_EQ(EnumNames<Blur::ScaleType>::kTable.size(), scaleTypes.size());
    for (const auto& [value, name] : scaleTypes) {
        EXPECT_EQ(EnumToName(value), name);
        EXPECT_EQ(EnumFromName<Blur::ScaleType>(name), value);
    }
    // A trailing blank misses the table, so the ScaleType fallback, Absolute, is returned.
    EXPECT_EQ(EnumFromName<Blur::ScaleType>("Relative "), Blur::Absolute);
}

// CreateEffectSettings does not know the guided filter id, so objects of it come only from
// CreateBase or Create.
TEST(DetailBlurNoise, GuidedFilterIsMadeOnlyByItsOwnCreators)
{
    try {
        IEffectSettings::CreateEffectSettings("EFFECT_GUIDED_FILTER");
        ADD_FAILURE() << "the guided filter is not registered";
    } catch (const Tarsel::Exception& e) {
        // The message travels as boost error_info under TagDescription. get_error_info returns
        // null when the exception carries none, so the assert guards the dereference.
        const std::string* description = boost::get_error_info<Tarsel::TagDescription>(e);
        ASSERT_NE(description, nullptr);
        EXPECT_EQ(*description, "Unknown Effect Setting type (EFFECT_GUIDED_FILTER)!");
    }

    // CreateBase gives a default object: it saves nothing and names its properties in this order.
    const std::shared_ptr<IEffectSettings> made = GuidedFilterSettings::CreateBase();
    EXPECT_EQ(made->GetClassId(), "EFFECT_GUIDED_FILTER");
    EXPECT_EQ(Saved(*made), Map({}));
    EXPECT_EQ(made->GetPropertyAccess()->GetPropertyNames(), (std::vector<std::string>{"depth", "eps", "radius"}));

    // The constructor order is radius, depth, eps, as the saved tree shows: 5 goes to radius, -2
    // to depth and 0.5 to eps.
    const auto created = GuidedFilterSettings::Create(Proc::SettingsEffectGuidedFilter(5, -2, 0.5));
    EXPECT_EQ(Saved(*created), Map({{"radius", Value(5)}, {"depth", Value(-2)}, {"eps", Value(0.5)}}));
    // An empty tree sets all three back to the defaults 10, -1 and 1e-5.
    created->Deserialize(Map({}));
    EXPECT_TRUE(created->GetTypedSettings() == Proc::SettingsEffectGuidedFilter(10, -1, 1e-5));

    // A failed depth: the radius read before it is new, the depth and eps after it are old.
    const auto failing = GuidedFilterSettings::Create(Proc::SettingsEffectGuidedFilter(5, 3, 0.5));
    // The depth "deep" is not a number, so Deserialize throws after radius 7 is read; depth keeps
    // 3 and eps keeps 0.5.
    EXPECT_THROW(failing->Deserialize(Map({{"radius", Value(7)}, {"depth", Value("deep")}, {"eps", Value(0.25)}})),
                 std::exception);
    EXPECT_TRUE(failing->GetTypedSettings() == Proc::SettingsEffectGuidedFilter(7, 3, 0.5));
}

// An enumeration value with no name is saved as an empty string, and that string loads as each
// table's fallback, so the raw value is lost.
TEST(DetailBlurNoise, ValuesWithoutANameAreWrittenEmptyAndReadAsTheFallback)
{
    struct Row
    {
        std::string name;
        std::shared_ptr<IEffectSettings> effect;
        std::string key;
        std::string fallback;
    };
    Proc::SettingsEffectBlurRadial radial;
    // A raw value that the Mode table does not name.
    radial.SetMode(static_cast<Proc::SettingsEffectBlurRadial::Mode>(7));
    Proc::SettingsEffectNoiseVideo noise(0, static_cast<Proc::SettingsEffectNoiseVideo::Method>(9));
    Proc::SettingsEffectEdgeDetect edge;
    edge.SetMode(static_cast<Proc::SettingsEffectEdgeDetect::Mode>(7));
    Proc::SettingsEffectVignetteFilter filter;
    filter.SetForm(static_cast<Proc::SettingsEffectVignetteFilter::Form>(9));
    // Each row pairs an object holding an unnamed value with its enumeration key and the fallback
    // its table gives.
    const std::vector<Row> rows = {
        {"radial", BlurRadialSettings::Create(radial), "mode", "Radial"},
        {"noise", NoiseVideoSettings::Create(noise), "method", "Gaussian"},
        {"edge", EdgeDetectSettings::Create(edge), "mode", "None"},
        {"filter", VignetteFilterSettings::Create(filter), "form", "enForm1"},
    };
    for (const Row& row : rows) {
        const PropertyTree tree = Saved(*row.effect);
        EXPECT_EQ(tree, Map({{row.key, Value("")}})) << row.name;
        // A fresh object of the same class id, so the value read back comes only from the tree.
        const auto loaded = IEffectSettings::CreateEffectSettings(row.effect->GetClassId());
        loaded->Deserialize(tree);
        // Mode 7 reads back as Radial, method 9 as Gaussian, edge mode 7 as None and form 9 as
        // enForm1.
        EXPECT_EQ(loaded->GetPropertyAccess()->GetProperty(row.key), Value(row.fallback)) << row.name;
    }
}

TEST(DetailBlurNoise, NoiseRoutinesCompareWithTheReferenceRecordWhateverOwnsTheRecord)
{
    // A nested noise record that starts at strength 100 still skips against strength 0.
    Proc::SettingsEffectNoiseVideo nested(100, Proc::SettingsEffectNoiseVideo::Poisson);
    PropertyTree tree = Map({});
    // Under these options, strength 100 differs from the reference strength 0 and is written,
    // while the seed equals its reference and is skipped.
    WriteNoiseVideoInt(WriteOptions{false, true}, nested, "strength", tree.getMap());
    WriteNoiseVideoInt(WriteOptions{false, true}, nested, "seed", tree.getMap());
    EXPECT_EQ(tree, Map({{"strength", Value(100)}}));
    // Back at strength 0 the record matches the reference, so the map stays empty.
    nested.SetStrength(0);
    PropertyTree::Map skipped;
    WriteNoiseVideoInt(WriteOptions{false, true}, nested, "strength", skipped);
    EXPECT_TRUE(skipped.empty());

    PropertyTree method;
    // The method routine writes the name into a single node, with no key of its own.
    WriteNoiseVideoMethod(WriteOptions{false, true}, Proc::SettingsEffectNoiseVideo::Gaussian, method);
    EXPECT_EQ(method, Value("Gaussian"));
    EXPECT_EQ(GetFirstIntField(nested), Proc::SettingsEffectNoiseVideo::Poisson);

    // ReadOptions{true} with an empty map sets the method to the default record's method, while
    // the seed read with ReadOptions{false} takes 12 from its map.
    ReadNoiseVideoMethod(ReadOptions{true}, PropertyTree::Map(), nested);
    ReadNoiseVideoInt(ReadOptions{false}, Map({{"seed", Value(12)}}).getMap(), "seed", nested);
    EXPECT_EQ(nested.GetMethod(), DefaultNoiseVideo().GetMethod());
    EXPECT_EQ(nested.GetSeed(), 12);
}

// The radial write routines add keys to a map that is already filled and leave the keys already
// there.
TEST(DetailBlurNoise, RadialRoutinesAddToTheMapTheyAreGiven)
{
    Proc::SettingsEffectBlurRadial radial;
    radial.SetAngle(45.0);
    radial.SetTrace({{0, 0}});
    PropertyTree tree = Map({{"color", Value("000000ff")}});
    // Angle 45 differs from its default and is written. The point (0, 0) is written as an empty
    // map because zero coordinates are left out, and mode, strength, x and y stay at their
    // defaults and are skipped.
    WriteBlurRadialFields(radial, tree.getMap(), WriteOptions{false, true});
    EXPECT_EQ(tree, Map({{"color", Value("000000ff")}, {"angle", Value(45.0)}, {"trace", List({Map({})})}}));

    // Without reset a point's absent coordinate is 0 too.
    Proc::SettingsEffectBlurRadial read;
    // The point gives only y, so x reads 0 even with ReadOptions{false}, which yields {0, 4}.
    ReadBlurRadialTrace(ReadOptions{false}, Map({{"trace", List({Map({{"y", Value(4)}})})}}).getMap(), read);
    // The angle is read back from the map written above.
    ReadBlurRadialDouble(ReadOptions{false}, tree.getMap(), "angle", read);
    // "Linear" is an exact name, so it reads Linear and not the Radial fallback.
    ReadBlurRadialMode(ReadOptions{false}, Map({{"mode", Value("Linear")}}).getMap(), read);
    EXPECT_EQ(read.GetTrace(), (std::vector<Proc::SettingsEffectBlurRadial::Point>{{0, 4}}));
    EXPECT_EQ(read.GetAngle(), 45.0);
    EXPECT_EQ(read.GetMode(), Proc::SettingsEffectBlurRadial::Linear);
}

// SetProperty touches only the named property.
TEST(DetailBlurNoise, SettingOnePropertyLeavesTheOthers)
{
    const auto vignette = Made("EFFECT_VIGNETTE", Map({{"color", Value("abcdef01")}}));
    // A partial alpha map sets shape, and the other mask keys keep the vignette's alpha values,
    // foreground 0 and background 255.
    vignette->GetPropertyAccess()->SetProperty("alpha", Map({{"shape", Value("Square")}}));
    ExpectProperties(*vignette, Map({{"alpha", Mask({{"shape", Value("Square")}, {"foreground", Value(0)},
                                                     {"background", Value(255)}})},
                                     {"color", Value("abcdef01")}}));

    const auto radial = Made(kRadial, Map({{"trace", List({Point(1, 2)})}, {"angle", Value(30.0)}}));
    // Setting trace and angle leaves x at its default of 0.5.
    ExpectProperties(*radial, Map({{"angle", Value(30.0)}, {"trace", List({Point(1, 2)})}, {"x", Value(0.5)}}));
    // Property names come back in this fixed order.
    EXPECT_EQ(radial->GetPropertyAccess()->GetPropertyNames(),
              (std::vector<std::string>{"angle", "mode", "strength", "trace", "x", "y"}));

    const auto filter = Made(kVignetteFilter, Map({{"x0", Value(0.125)}}));
    // Only x0 is saved, because every other filter property is at its default.
    EXPECT_EQ(Saved(*filter), Map({{"x0", Value(0.125)}}));
    // RExternal and RInternal, which begin with capitals, come before the lower-case names.
    EXPECT_EQ(filter->GetPropertyAccess()->GetPropertyNames(),
              (std::vector<std::string>{"RExternal", "RInternal", "aspect", "color", "form", "intensity", "smooth",
                                        "x0", "y0"}));
}

// GetEffectSettings().IsEmpty() follows the record, while the class IsEmpty of each of these
// classes answers false whatever the record holds.
TEST(DetailBlurNoise, RecordEmptinessIsNotTheClassEmptiness)
{
    struct Row
    {
        std::string name;
        std::shared_ptr<IEffectSettings> effect;
        bool recordEmpty;
    };
    // A bokeh record with only its name set is still empty; a strength of 0.1 makes it non-empty.
    Proc::SettingsEffectBlurBokeh bokeh;
    bokeh.SetBokeh("disc");
    Proc::SettingsEffectBlurBokeh strongBokeh = bokeh;
    strongBokeh.SetStrength(0.1);
    // A motion radius of 3 makes the record non-empty, while sigma 2 and angle 90 alone leave it
    // empty.
    Proc::SettingsEffectBlurMotion motion;
    motion.SetRadius(3);
    Proc::SettingsEffectBlurMotion still;
    still.SetSigma(2.0);
    still.SetAngle(90.0);
    // The default adaptive record is not empty and neither is one with a NaN sigma, but a radius
    // of -0.0 makes it empty.
    Proc::SettingsEffectBlurAdaptive adaptive;
    adaptive.SetSigma(std::numeric_limits<double>::quiet_NaN());
    Proc::SettingsEffectBlurAdaptive flat;
    flat.SetRadius(-0.0);
    // Raising the vignette alpha's foreground to 255 makes the record empty, though the default
    // record with foreground 0 is not.
    Proc::SettingsEffectVignette uniform;
    Proc::SettingsEffectShapeMask mask = uniform.GetAlpha();
    mask.SetForeground(255);
    uniform.SetAlpha(mask);
    const std::vector<Row> rows = {
        {"adaptive_default", BlurAdaptiveSettings::CreateBase(), false},
        {"adaptive_nan_sigma", BlurAdaptiveSettings::Create(adaptive), false},
        {"adaptive_negative_zero_radius", BlurAdaptiveSettings::Create(flat), true},
        {"bokeh_default", BlurBokehSettings::CreateBase(), true},
        {"bokeh_without_strength", BlurBokehSettings::Create(bokeh), true},
        {"bokeh_with_strength", BlurBokehSettings::Create(strongBokeh), false},
        {"motion_default", BlurMotionSettings::CreateBase(), true},
        {"motion_radius", BlurMotionSettings::Create(motion), false},
        {"motion_sigma_and_angle_alone", BlurMotionSettings::Create(still), true},
        {"guided_default", GuidedFilterSettings::CreateBase(), false},
        {"guided_zero_depth", GuidedFilterSettings::Create(Proc::SettingsEffectGuidedFilter(5, 0, 0.1)), true},
        {"guided_nan_eps",
         GuidedFilterSettings::Create(
             Proc::SettingsEffectGuidedFilter(5, -1, std::numeric_limits<double>::quiet_NaN())),
         false},
        {"vignette_default", VignetteSettings::CreateBase(), false},
        {"vignette_uniform_mask", VignetteSettings::Create(uniform), true},
    };
    for (const Row& row : rows) {
        // The record's own answer, which varies from row to row.
        EXPECT_EQ(row.effect->GetEffectSettings().IsEmpty(), row.recordEmpty) << row.name;
        // The class answer, false in every row.
        EXPECT_FALSE(row.effect->IsEmpty()) << row.name;
    }
}

// A NaN in any of these keys is saved, and the object holding it is unequal to its own clone.
TEST(DetailBlurNoise, NaNIsAlwaysWrittenAndNeverEqual)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"EFFECT_BLUR_ADAPTIVE", "sigma"}, {"EFFECT_BLUR_BOKEH", "size"}, {kRadial, "strength"},
        {kEdge, "lowThreshold"},           {kVignetteFilter, "x0"},               {"EFFECT_VIGNETTE", "alpha"}};
    for (const auto& [id, key] : rows) {
        // For the vignette, the NaN goes inside the alpha mask under threshold, and the alpha key
        // is still written.
        const PropertyTree value = key == "alpha" ? Map({{"threshold", Value(nan)}}) : Value(nan);
        const auto effect = Made(id, Map({{key, value}}));
        EXPECT_EQ(Saved(*effect).getMap().count(key), 1u) << id;
        EXPECT_FALSE(*effect == *effect->Clone()) << id;
    }
    // A guided record with a NaN eps fails IsEqualTo against itself, and the class still saves
    // eps.
    Proc::SettingsEffectGuidedFilter guided(10, -1, nan);
    EXPECT_FALSE(guided.IsEqualTo(guided));
    EXPECT_EQ(Saved(*GuidedFilterSettings::Create(guided)).getMap().count("eps"), 1u);
}

} // namespace
