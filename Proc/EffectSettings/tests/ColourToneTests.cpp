// What sets the colour and tone classes apart from the common form: the hue wrap, the
// adjuster's two default references, colour texts, enumeration fallbacks, float widening,
// pad bytes, the appended format list and the failure rules of field and accessor entries.

#include "AdjusterSettings.h"
#include "ColorFilterSettings.h"
#include "ColorReduceSettings.h"
#include "ColorspaceConverterSettings.h"
#include "EffectCases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

using namespace PhotoCore;
using namespace EffectCases;
using TestTrees::List;
using TestTrees::Map;
using TestTrees::Value;

namespace {

const std::string kBalance = "Proc::SettingsEffectColorBalance";
const std::string kConverter = "Proc::SettingsColorspaceConverter";
const std::string kFilter = "Proc::SettingsEffectColorFilter";

// ---------------------------------------------------------------------------------------
// Loading

class ColourToneLoad : public testing::TestWithParam<LoadCase>
{
};

TEST_P(ColourToneLoad, LeavesWhatTheRowExpects)
{
    RunLoadCase(GetParam());
}

const PropertyTree kNotAScalar = Map({{"x", Value(1)}});

// A whole smart-blur map at the stand-in record's defaults, with both radii as given.
PropertyTree SmartBlur(int radius)
{
    return Map({{"lumaRadius", Value(radius)}, {"lumaBlur", Value(0)}, {"lumaSharpen", Value(0)},
                {"lumaThreshold", Value(10)}, {"chromaRadius", Value(radius)}, {"chromaBlur", Value(0)},
                {"chromaSharpen", Value(0)}, {"chromaThreshold", Value(10)}});
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ColourToneLoad,
    testing::Values(
        LoadCase{"hue_alone_wraps_and_resets_the_rest", kBalance, Map({{"brightness", Value(7)}}),
                 Map({{"hue", Value(200)}}), Map({{"hue", Value(-160)}, {"brightness", Value(0)}})},
        LoadCase{"adjuster_absent_smart_blur_takes_the_adjuster_default", "EFFECT_ADJUSTER",
                 Map({{"smartBlur", Map({{"lumaRadius", Value(5)}, {"lumaBlur", Value(2)}})}}), Map({}),
                 Map({{"smartBlur", SmartBlur(100)}})},
        LoadCase{"adjuster_empty_smart_blur_takes_the_record_default", "EFFECT_ADJUSTER", Map({}),
                 Map({{"smartBlur", Map({})}}),
                 Map({{"smartBlur", SmartBlur(3)}, {"colorizeIntensity", Value(1.0)}})},
        LoadCase{"adjuster_nested_hue_wraps", "EFFECT_ADJUSTER", Map({}),
                 Map({{"colorBalance", Map({{"hue", Value(540)}})}}),
                 Map({{"colorBalance", Map({{"brightness", Value(0)}, {"contrast", Value(0)}, {"saturation", Value(0)},
                                            {"hue", Value(-180)}, {"gamma", Value(0)}, {"gammaRed", Value(0)},
                                            {"gammaGreen", Value(0)}, {"gammaBlue", Value(0)},
                                            {"gammaWeight", Value(50)}})}})},
        LoadCase{"adjuster_own_hue_never_wraps", "EFFECT_ADJUSTER", Map({}), Map({{"hue", Value(540.0)}}),
                 Map({{"hue", Value(540.0)}})},
        LoadCase{"short_colour_fills_from_the_last_byte", "EFFECT_BLACK_WHITE", Map({}),
                 Map({{"black", Value("FFFFFF")}}),
                 Map({{"black", Value("00ffffff")}, {"threshold", Value(0.5)}, {"white", Value("ffffffff")}})},
        LoadCase{"colour_with_prefix", "EFFECT_BLACK_WHITE", Map({}), Map({{"white", Value("0x000000ff")}}),
                 Map({{"white", Value("000000ff")}})},
        LoadCase{"preset_multiply", kFilter, Map({}), Map({{"preset", Value("enPrasetMultiply")}}),
                 Map({{"preset", Value("enPrasetMultiply")}})},
        LoadCase{"preset_seven", kFilter, Map({}), Map({{"preset", Value("enPraset07")}}),
                 Map({{"preset", Value("enPraset07")}})},
        LoadCase{"preset_capitalised_falls_back", kFilter, Map({{"preset", Value("enPraset09")}}),
                 Map({{"preset", Value("EnPraset07")}}), Map({{"preset", Value("enPraset01")}})},
        LoadCase{"preset_three_digits_falls_back", kFilter, Map({{"preset", Value("enPraset09")}}),
                 Map({{"preset", Value("enPraset007")}}), Map({{"preset", Value("enPraset01")}})},
        LoadCase{"preset_map_falls_back", kFilter, Map({{"preset", Value("enPraset09")}}),
                 Map({{"preset", Map({})}}), Map({{"preset", Value("enPraset01")}})},
        LoadCase{"preset_list_falls_back", kFilter, Map({{"preset", Value("enPraset09")}}),
                 Map({{"preset", List({Value("enPraset09")})}}), Map({{"preset", Value("enPraset01")}})},
        LoadCase{"filter_id_keeps_low_32_bits", kFilter, Map({}),
                 Map({{"filterId", Value((std::int64_t{1} << 32) + 5)}}), Map({{"filterId", Value(5)}})},
        LoadCase{"reduced_colour_names_are_case_sensitive", "EFFECT_COLOR_REDUCE",
                 Map({{"reducedColor", Value("Blue")}}), Map({{"reducedColor", Value("green")}}),
                 Map({{"reducedColor", Value("Red")}, {"threshold", Value(1.2)}})},
        LoadCase{"pad_byte_keeps_low_8_bits", kConverter, Map({{"padColorR", Value(1)}}),
                 Map({{"padColorG", Value(300)}}),
                 Map({{"padColorR", Value(16)}, {"padColorG", Value(44)}, {"padColorB", Value(128)}})},
        LoadCase{"pad_byte_minus_one", kConverter, Map({}), Map({{"padColorB", Value(-1)}}),
                 Map({{"padColorB", Value(255)}})},
        LoadCase{"formats_are_appended", kConverter, Map({{"requiredFormats", List({Value("BGRA")})}}),
                 Map({{"requiredFormats", List({Value("RGB24")})}}),
                 Map({{"requiredFormats", List({Value("BGRA"), Value("RGB24")})}})},
        LoadCase{"unknown_format_is_none", kConverter, Map({}), Map({{"requiredFormats", List({Value("XYZ")})}}),
                 Map({{"requiredFormats", List({Value("None")})}})},
        LoadCase{"formats_not_a_list_add_nothing", kConverter, Map({{"requiredFormats", List({Value("BGRA")})}}),
                 Map({{"requiredFormats", Value("RGB24")}}), Map({{"requiredFormats", List({Value("BGRA")})}})},
        // Field entries store only after a conversion succeeded.
        LoadCase{"bad_colour_stops_the_walk", "EFFECT_BLACK_WHITE", Map({{"black", Value("112233ff")}}),
                 Map({{"threshold", Value(0.7)}, {"black", Value("zz")}}),
                 Map({{"threshold", Value(0.7)}, {"black", Value("112233ff")}, {"white", Value("ffffffff")}}), true,
                 "invalid stoul argument"},
        LoadCase{"colour_beyond_32_bits", "EFFECT_BI_COLOR_TONING",
                 Map({{"colorFirst", Value("ff0000ff")}, {"colorSecond", Value("00ff00ff")}}),
                 Map({{"colorSecond", Value("1ffffffff")}}),
                 Map({{"colorFirst", Value("000000ff")}, {"colorSecond", Value("00ff00ff")}}), true,
                 "stoul argument out of range"},
        LoadCase{"field_keeps_its_value_on_failure", "EFFECT_COLOR_REDUCE", Map({{"threshold", Value(2.0)}}),
                 Map({{"threshold", kNotAScalar}}), Map({{"threshold", Value(2.0)}}), true},
        // Accessor entries hand the kind's zero to the setter before the error leaves.
        LoadCase{"accessor_is_zeroed_on_failure", kFilter, Map({{"filterId", Value(9)}}),
                 Map({{"filterId", kNotAScalar}}), Map({{"filterId", Value(0)}}), true},
        LoadCase{"pad_byte_is_zeroed_on_failure", kConverter, Map({}), Map({{"padColorG", kNotAScalar}}),
                 Map({{"padColorR", Value(16)}, {"padColorG", Value(0)}, {"padColorB", Value(128)}}), true},
        LoadCase{"nested_map_must_be_a_map", "EFFECT_ADJUSTER", Map({{"brightness", Value(3.0)}}),
                 Map({{"brightness", Value(4.0)}, {"vibrance", Value(1)}}), Map({{"brightness", Value(3.0)}}), true}),
    RowName<LoadCase>);

TEST(ColourTone, HueWrapsInto180AndStays64BitSafe)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    const std::vector<std::pair<std::int64_t, std::int64_t>> cases = {
        {179, 179}, {181, -179}, {-181, 179}, {360, 0}, {540, -180}, {-180, -180},
        {200, -160}, {180, 180}, {kMax, 127}, {kMin, -128},
    };
    for (const auto& [given, stored] : cases) {
        const auto balance = Made(kBalance, Map({{"hue", Value(given)}}));
        ExpectProperties(*balance, Map({{"hue", Value(stored)}}));
        const auto adjuster = Made("EFFECT_ADJUSTER", Map({{"colorBalance", Map({{"hue", Value(given)}})}}));
        EXPECT_EQ(adjuster->GetPropertyAccess()->GetProperty("colorBalance")["hue"], Value(stored)) << given;
    }
}

// ---------------------------------------------------------------------------------------
// Saving

class ColourToneSave : public testing::TestWithParam<SaveCase>
{
};

TEST_P(ColourToneSave, WritesExactlyTheChangedKeys)
{
    const SaveCase& row = GetParam();
    EXPECT_EQ(Saved(*Made(row.classId, row.before)), row.saved);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ColourToneSave,
    testing::Values(
        SaveCase{"nested_map_holds_what_differs_from_the_record_default", "EFFECT_ADJUSTER",
                 Map({{"smartBlur", Map({{"lumaBlur", Value(5)}})}}),
                 Map({{"smartBlur", Map({{"lumaBlur", Value(5)}, {"lumaRadius", Value(100)},
                                         {"chromaRadius", Value(100)}})}})},
        SaveCase{"nested_record_back_at_default_disappears", "EFFECT_ADJUSTER",
                 Map({{"vibrance", Map({{"strength", Value(0)}})}, {"gamma", Value(0.5)}}),
                 Map({{"gamma", Value(0.5)}})},
        SaveCase{"float_is_written_exactly_widened", kFilter, Map({{"RFactor", Value(0.1)}}),
                 Map({{"RFactor", Value(static_cast<double>(0.1f))}})},
        SaveCase{"reduced_colour_by_name", "EFFECT_COLOR_REDUCE",
                 Map({{"threshold", Value(0.5)}, {"reducedColor", Value("Blue")}}),
                 Map({{"threshold", Value(0.5)}, {"reducedColor", Value("Blue")}})},
        SaveCase{"colour_as_lower_case_text", "EFFECT_BI_COLOR_TONING", Map({{"colorFirst", Value("FF0000FF")}}),
                 Map({{"colorFirst", Value("ff0000ff")}})},
        SaveCase{"zero_intensity_differs_from_its_default", "EFFECT_AUTO_ENHANCE", Map({{"intensity", Value(0.0)}}),
                 Map({{"intensity", Value(0.0)}})},
        SaveCase{"formats_by_name_in_record_order", kConverter,
                 Map({{"requiredFormats", List({Value("BGRA"), Value("RGB24")})}}),
                 Map({{"requiredFormats", List({Value("BGRA"), Value("RGB24")})}})}),
    RowName<SaveCase>);

TEST(ColourTone, ValuesWithoutANameAreWrittenEmptyAndReadAsTheFallback)
{
    Proc::SettingsEffectColorFilter filter;
    filter.SetPreset(static_cast<Proc::SettingsEffectColorFilter::Preset>(37));
    const PropertyTree filterTree = Saved(ColorFilterSettings(filter));
    EXPECT_EQ(filterTree["preset"], Value(""));
    ColorFilterSettings filterLoaded;
    filterLoaded.Deserialize(filterTree);
    EXPECT_EQ(filterLoaded.GetTypedSettings().GetPreset(), Proc::SettingsEffectColorFilter::enPraset01);

    Proc::SettingsColorspaceConverter converter;
    converter.AddPixFmt(static_cast<Proc::PixFmt>(1));
    const PropertyTree converterTree = Saved(ColorspaceConverterSettings(converter));
    EXPECT_EQ(converterTree["requiredFormats"], List({Value("")}));
    ColorspaceConverterSettings converterLoaded;
    converterLoaded.Deserialize(converterTree);
    EXPECT_EQ(converterLoaded.GetTypedSettings().GetRequiredFormats(), std::vector<Proc::PixFmt>{Proc::PIX_FMT_NONE});
}

// ---------------------------------------------------------------------------------------
// Emptiness and equality

TEST(ColourTone, EmptinessFollowsTheRecordOnlyWhereTheClassSaysSo)
{
    struct Case
    {
        std::string classId;
        PropertyTree before;
        bool empty;
    };
    const std::vector<Case> cases = {
        {"EFFECT_COLOR_BALANCE_AUTO", Map({}), true},
        {"EFFECT_COLOR_BALANCE_AUTO", Map({{"whiteBalance", Value(true)}}), false},
        {"EFFECT_COLOR_BALANCE_AUTO", Map({{"exposure", Value(-1)}}), false},
        {kBalance, Map({}), true},
        {kBalance, Map({{"gammaBlue", Value(1)}}), false},
        {"EFFECT_BALANCE_LUMA", Map({}), true},
        {"EFFECT_BALANCE_LUMA", Map({{"autoContrast", Value(true)}}), false},
        {"EFFECT_BALANCE_LUMA", Map({{"highlights", Value(2)}}), false},
        {"EFFECT_TINT_TEMPERATURE", Map({}), true},
        {"EFFECT_TINT_TEMPERATURE", Map({{"tint", Value(5)}}), false},
        {"EFFECT_VIBRANCE", Map({}), true},
        {"EFFECT_VIBRANCE", Map({{"strength", Value(1)}}), false},
        // Never empty, whatever their values.
        {"EFFECT_ADJUSTER", Map({}), false},
        {"EFFECT_AUTO_ENHANCE", Map({}), false},
        {"EFFECT_COLOR_REDUCE", Map({}), false},
        {kConverter, Map({}), false},
    };
    for (const Case& row : cases)
        EXPECT_EQ(Made(row.classId, row.before)->IsEmpty(), row.empty) << row.classId << " " << row.before;
}

TEST(ColourTone, AdjusterEqualityCoversNestedRecordsButNotTheBase)
{
    const auto base = Made("EFFECT_ADJUSTER", Map({}));
    EXPECT_FALSE(*base == *Made("EFFECT_ADJUSTER", Map({{"vibrance", Map({{"strength", Value(1)}})}})));
    EXPECT_FALSE(*base == *Made("EFFECT_ADJUSTER", Map({{"colorBalanceAuto", Map({{"exposure", Value(1)}})}})));
    const auto renamed = Made("EFFECT_ADJUSTER", Map({}));
    renamed->Deserialize(Map({{"implName", Value("gpu")}}));
    EXPECT_TRUE(*base == *renamed);
}

TEST(ColourTone, NanIsNeverEqualAndAlwaysWritten)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto reduce = Made("EFFECT_COLOR_REDUCE", Map({{"threshold", Value(nan)}}));
    EXPECT_FALSE(*reduce == *reduce->Clone());
    EXPECT_TRUE(Saved(*reduce).getMap().count("threshold"));
    const auto adjuster = Made("EFFECT_ADJUSTER", Map({{"contrast", Value(nan)}}));
    EXPECT_FALSE(*adjuster == *adjuster->Clone());
}

// ---------------------------------------------------------------------------------------
// Name tables, in full

template <class E>
void ExpectNameTable(const std::vector<std::pair<int, std::string>>& literal, E fallback)
{
    EXPECT_EQ(EnumNames<E>::kTable.size(), literal.size());
    for (const auto& [value, name] : literal) {
        EXPECT_EQ(EnumToName(static_cast<E>(value)), name) << value;
        EXPECT_EQ(EnumFromName<E>(name), static_cast<E>(value)) << name;
    }
    EXPECT_EQ(EnumFromName<E>("no such name"), fallback);
    EXPECT_EQ(EnumFromName<E>(""), fallback);
}

TEST(ColourTone, NameTablesHoldExactlyTheStoredNames)
{
    std::vector<std::pair<int, std::string>> presets = {
        {0, "enPraset01"}, {1, "enPraset02"}, {2, "enPraset03"}, {3, "enPraset04"}, {4, "enPraset05"},
        {5, "enPraset06"}, {6, "enPraset07"}, {7, "enPraset08"}, {8, "enPraset09"}, {9, "enPraset10"},
        {10, "enPraset11"}, {11, "enPraset12"}, {12, "enPraset13"}, {13, "enPraset14"}, {14, "enPraset15"},
        {15, "enPraset16"}, {16, "enPraset17"}, {17, "enPraset18"}, {18, "enPraset19"}, {19, "enPraset20"},
        {20, "enPraset21"}, {21, "enPraset22"}, {22, "enPraset23"}, {23, "enPraset24"}, {24, "enPraset25"},
        {25, "enPraset26"}, {26, "enPraset27"}, {27, "enPraset28"}, {28, "enPraset29"}, {29, "enPraset30"},
        {30, "enPraset31"}, {31, "enPraset32"}, {32, "enPraset33"}, {33, "enPraset34"}, {34, "enPraset35"},
        {35, "enPraset36"}, {36, "enPrasetMultiply"},
    };
    ExpectNameTable(presets, Proc::SettingsEffectColorFilter::enPraset01);
    ExpectNameTable({{0, "Red"}, {1, "Green"}, {2, "Blue"}}, Proc::SettingsEffectColorReduce::Red);
}

} // namespace
