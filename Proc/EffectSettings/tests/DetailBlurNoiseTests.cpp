// What sets the blur, sharpen, smart blur and details classes apart from the common form:
// enumerations with their own fallbacks, low-bit truncation, and the failure rules of field
// and accessor entries.

#include "BlurSettings.h"
#include "DetailsEnhanceExSettings.h"
#include "EffectCases.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using namespace PhotoCore;
using namespace EffectCases;
using TestTrees::List;
using TestTrees::Map;
using TestTrees::Value;

namespace {

const std::string kBlur = "Proc::SettingsEffectBlur";
const std::string kSmartBlur = "Proc::SettingsEffectSmartBlur";
const PropertyTree kNotAScalar = Map({{"x", Value(1)}});

class DetailBlurNoiseLoad : public testing::TestWithParam<LoadCase>
{
};

TEST_P(DetailBlurNoiseLoad, LeavesWhatTheRowExpects)
{
    RunLoadCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DetailBlurNoiseLoad,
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
                 Map({{"algorithm", kNotAScalar}}), Map({{"algorithm", Value("Gaussian")}})}),
    RowName<LoadCase>);

TEST(DetailBlurNoise, SetPropertyChangesOnlyItsValue)
{
    const auto blur = Made(kSmartBlur, Map({{"lumaBlur", Value(3)}}));
    ExpectProperties(*blur, Map({{"lumaBlur", Value(3)}, {"lumaRadius", Value(3)}, {"chromaBlur", Value(0)},
                                 {"lumaThreshold", Value(10)}}));
    EXPECT_EQ(Saved(*blur), Map({{"lumaBlur", Value(3)}}));
    const auto details = Made("EFFECT_DETAILS", Map({{"Strength", Value(2)}}));
    EXPECT_EQ(Saved(*details), Map({}));
}

TEST(DetailBlurNoise, SavedFormsOfEnumerationsAndNumbers)
{
    EXPECT_EQ(Saved(*Made(kBlur, Map({{"algorithm", Value("Median")}, {"planesMask", Value(-1)}}))),
              Map({{"algorithm", Value("Median")}, {"planesMask", Value(-1)}}));
    EXPECT_EQ(Saved(*Made("EFFECT_DETAILS", Map({{"strength", Value(-2)}}))), Map({{"strength", Value(-2)}}));

    Proc::SettingsEffectBlur record(Proc::SettingsEffectBlur::Gaussian);
    record.SetPixelFormat(static_cast<Proc::PixFmt>(1));
    const PropertyTree tree = Saved(BlurSettings(record));
    EXPECT_EQ(tree, Map({{"pixelFormat", Value("")}}));
    BlurSettings loaded;
    loaded.Deserialize(tree);
    EXPECT_EQ(loaded.GetTypedSettings().GetPixelFormat(), Proc::PIX_FMT_NONE);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const std::string& id : {kBlur, std::string("Proc::SettingsEffectSharpen")}) {
        const std::string key = id == kBlur ? "devX" : "level";
        const auto effect = Made(id, Map({{key, Value(nan)}}));
        EXPECT_EQ(Saved(*effect).getMap().count(key), 1u) << id;
        EXPECT_FALSE(*effect == *effect->Clone()) << id;
    }
}

TEST(DetailBlurNoise, EmptinessFollowsTheRecordOnlyWhereTheClassSaysSo)
{
    EXPECT_TRUE(Made("EFFECT_DETAILS", Map({}))->IsEmpty());
    EXPECT_FALSE(Made("EFFECT_DETAILS", Map({{"strength", Value(-1)}}))->IsEmpty());
    EXPECT_TRUE(Made(kSmartBlur, Map({}))->IsEmpty());
    EXPECT_FALSE(Made(kSmartBlur, Map({{"chromaSharpen", Value(1)}}))->IsEmpty());
    EXPECT_FALSE(Made(kBlur, Map({}))->IsEmpty());
    EXPECT_FALSE(Made("Proc::SettingsEffectSharpen", Map({}))->IsEmpty());

    // The extended class never answers empty, though its record does at zero.
    const DetailsEnhanceExSettings extended;
    EXPECT_FALSE(static_cast<const IEffectSettings&>(extended).IsEmpty());
    EXPECT_TRUE(extended.GetTypedSettings().IsEmpty());
    Proc::SettingsEffectDetailsEnhanceEx record;
    record.SetStrength(-0.0);
    EXPECT_TRUE(record.IsEmpty());
    record.SetStrength(std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(record.IsEmpty());
    EXPECT_FALSE(*Made("EFFECT_DETAILS", Map({})) == *Made("EFFECT_DETAILS_EX", Map({})));
}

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
    EXPECT_EQ(EnumFromName<Blur::ScaleType>("Relative "), Blur::Absolute);
}

} // namespace
