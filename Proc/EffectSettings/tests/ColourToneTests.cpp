// What sets the colour and tone classes apart from the common form: the hue wrap, the
// adjuster's two default references, colour texts, enumeration fallbacks, float widening,
// pad bytes, the appended format list, the master hue range, the channel list, unsigned and
// 64-bit fields, and the failure rules of field and accessor entries.

#include "AdjusterSettings.h"
#include "ColorFilterSettings.h"
#include "ColorReduceSettings.h"
#include "ColorspaceConverterSettings.h"
#include "EffectCases.h"
#include "EffectSettingsTestAccess.h"
#include "GIMPHueSaturationSettings.h"
#include "GrayscaleSettings.h"
#include "HistogramSettings.h"
#include "NegateVideoSettings.h"
#include "RetroColorsSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace PhotoCore;
using namespace EffectCases;
using TestTrees::List;
using TestTrees::Map;
using TestTrees::kNotAScalar;
using TestTrees::Value;

namespace {

// Class ids spelled as the record type's qualified name; the other classes in these tables are
// reached by EFFECT_ ids.
const std::string kBalance = "Proc::SettingsEffectColorBalance";
const std::string kConverter = "Proc::SettingsColorspaceConverter";
const std::string kColourFilter = "Proc::SettingsEffectColorFilter";

// ---------------------------------------------------------------------------------------
// Loading


// A whole smart-blur map at the stand-in record's defaults, with both radii as given.
PropertyTree SmartBlur(int radius)
{
    // One argument sets both radii because the two adjuster rows below differ only there: 100 when
    // smartBlur is absent, 3 when it is an empty map.
    return Map({{"lumaRadius", Value(radius)}, {"lumaBlur", Value(0)}, {"lumaSharpen", Value(0)},
                {"lumaThreshold", Value(10)}, {"chromaRadius", Value(radius)}, {"chromaBlur", Value(0)},
                {"chromaSharpen", Value(0)}, {"chromaThreshold", Value(10)}});
}

// Each row gives a name, class id, properties set first, tree loaded and properties expected
// after; rows whose load throws add true and may add the message. Examples: a tree naming only hue
// stores 200 - 360 = -160 and resets brightness from 7 to 0. A pad byte of 300 keeps 300 - 256 =
// 44, and -1 becomes 255. filterId 2^32 + 5 keeps 5. "FFFFFF" parses as 0x00ffffff and is written
// as eight lower-case digits. Any preset text not exactly in the table, or a map or list, falls
// back to enPraset01.
INSTANTIATE_TEST_SUITE_P(
    ColourTone, EffectLoad,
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
        LoadCase{"preset_multiply", kColourFilter, Map({}), Map({{"preset", Value("enPrasetMultiply")}}),
                 Map({{"preset", Value("enPrasetMultiply")}})},
        LoadCase{"preset_seven", kColourFilter, Map({}), Map({{"preset", Value("enPraset07")}}),
                 Map({{"preset", Value("enPraset07")}})},
        LoadCase{"preset_capitalised_falls_back", kColourFilter, Map({{"preset", Value("enPraset09")}}),
                 Map({{"preset", Value("EnPraset07")}}), Map({{"preset", Value("enPraset01")}})},
        LoadCase{"preset_three_digits_falls_back", kColourFilter, Map({{"preset", Value("enPraset09")}}),
                 Map({{"preset", Value("enPraset007")}}), Map({{"preset", Value("enPraset01")}})},
        LoadCase{"preset_map_falls_back", kColourFilter, Map({{"preset", Value("enPraset09")}}),
                 Map({{"preset", Map({})}}), Map({{"preset", Value("enPraset01")}})},
        LoadCase{"preset_list_falls_back", kColourFilter, Map({{"preset", Value("enPraset09")}}),
                 Map({{"preset", List({Value("enPraset09")})}}), Map({{"preset", Value("enPraset01")}})},
        LoadCase{"filter_id_keeps_low_32_bits", kColourFilter, Map({}),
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
        LoadCase{"accessor_is_zeroed_on_failure", kColourFilter, Map({{"filterId", Value(9)}}),
                 Map({{"filterId", kNotAScalar}}), Map({{"filterId", Value(0)}}), true},
        LoadCase{"pad_byte_is_zeroed_on_failure", kConverter, Map({}), Map({{"padColorG", kNotAScalar}}),
                 Map({{"padColorR", Value(16)}, {"padColorG", Value(0)}, {"padColorB", Value(128)}}), true},
        LoadCase{"nested_map_must_be_a_map", "EFFECT_ADJUSTER", Map({{"brightness", Value(3.0)}}),
                 Map({{"brightness", Value(4.0)}, {"vibrance", Value(1)}}), Map({{"brightness", Value(3.0)}}), true}),
    RowName<LoadCase>);

// Checks the wrap on the plain colour balance and nested in the adjuster's colorBalance map.
// Values already within -180..180 stay, so 180 and -180 both keep their sign, while 540 lands on
// -180 and 360 on 0.
TEST(ColourTone, HueWrapsInto180AndStays64BitSafe)
{
    // The int32 extremes: 2147483647 = 5965232 × 360 + 127 and -2147483648 = -(5965232 × 360) -
    // 128, so they wrap to 127 and -128.
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    const std::vector<std::pair<std::int64_t, std::int64_t>> cases = {
        {179, 179}, {181, -179}, {-181, 179}, {360, 0}, {540, -180}, {-180, -180},
        {200, -160}, {180, 180}, {kMax, 127}, {kMin, -128},
    };
    // Both classes must agree for every given value; the adjuster check streams the given value so
    // a failure names its row.
    for (const auto& [given, stored] : cases) {
        const auto balance = Made(kBalance, Map({{"hue", Value(given)}}));
        ExpectProperties(*balance, Map({{"hue", Value(stored)}}));
        const auto adjuster = Made("EFFECT_ADJUSTER", Map({{"colorBalance", Map({{"hue", Value(given)}})}}));
        // The accessor returns the whole nested colorBalance map, which is then indexed for its
        // hue.
        EXPECT_EQ(adjuster->GetPropertyAccess()->GetProperty("colorBalance")["hue"], Value(stored)) << given;
    }
}

// ---------------------------------------------------------------------------------------
// Saving

INSTANTIATE_TEST_SUITE_P(
    ColourTone, EffectSave,
    testing::Values(
        SaveCase{"nested_map_holds_what_differs_from_the_record_default", "EFFECT_ADJUSTER",
                 Map({{"smartBlur", Map({{"lumaBlur", Value(5)}})}}),
                 Map({{"smartBlur", Map({{"lumaBlur", Value(5)}, {"lumaRadius", Value(100)},
                                         {"chromaRadius", Value(100)}})}})},
        SaveCase{"nested_record_back_at_default_disappears", "EFFECT_ADJUSTER",
                 Map({{"vibrance", Map({{"strength", Value(0)}})}, {"gamma", Value(0.5)}}),
                 Map({{"gamma", Value(0.5)}})},
        SaveCase{"float_is_written_exactly_widened", kColourFilter, Map({{"RFactor", Value(0.1)}}),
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

// Preset 37 lies one past the last named value, 36 (enPrasetMultiply), and pixel format 1 has no
// name either. Both save as an empty text and load back as their fallbacks.
TEST(ColourTone, ValuesWithoutANameAreWrittenEmptyAndReadAsTheFallback)
{
    Proc::SettingsEffectColorFilter filter;
    filter.SetPreset(static_cast<Proc::SettingsEffectColorFilter::Preset>(37));
    // The preset goes through the class's save, and the saved map must still hold the key, with an
    // empty text.
    const PropertyTree filterTree = Saved(ColorFilterSettings(filter));
    EXPECT_EQ(filterTree["preset"], Value(""));
    // A default-built object loaded from that tree must end on enPraset01, the table's value 0.
    ColorFilterSettings filterLoaded;
    filterLoaded.Deserialize(filterTree);
    EXPECT_EQ(filterLoaded.GetTypedSettings().GetPreset(), Proc::SettingsEffectColorFilter::enPraset01);

    // The same rule for pixel formats, which the converter saves as a list.
    Proc::SettingsColorspaceConverter converter;
    converter.AddPixFmt(static_cast<Proc::PixFmt>(1));
    const PropertyTree converterTree = Saved(ColorspaceConverterSettings(converter));
    // The nameless format keeps its place in the list as an empty text rather than being dropped.
    EXPECT_EQ(converterTree["requiredFormats"], List({Value("")}));
    ColorspaceConverterSettings converterLoaded;
    // Loading the empty text gives PIX_FMT_NONE, the same result as an unknown name in the load
    // rows above.
    converterLoaded.Deserialize(converterTree);
    EXPECT_EQ(converterLoaded.GetTypedSettings().GetRequiredFormats(), std::vector<Proc::PixFmt>{Proc::PIX_FMT_NONE});
}

// ---------------------------------------------------------------------------------------
// Emptiness and equality

TEST(ColourTone, EmptinessFollowsTheRecordOnlyWhereTheClassSaysSo)
{
    // One row per class and starting properties, with the value IsEmpty must return.
    struct Case
    {
        std::string classId;
        PropertyTree before;
        bool empty;
    };
    // Classes whose emptiness follows their record become non-empty on any single changed
    // property, whether a flag such as whiteBalance or autoContrast, or a number such as exposure
    // or tint.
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
    // The class id and starting tree are streamed so a failing row names itself.
    for (const Case& row : cases)
        EXPECT_EQ(Made(row.classId, row.before)->IsEmpty(), row.empty) << row.classId << " " << row.before;
}

// Changing a nested record (vibrance, colorBalanceAuto) breaks equality, while implName does not.
TEST(ColourTone, AdjusterEqualityCoversNestedRecordsButNotTheBase)
{
    // A default adjuster, the left side of every comparison.
    const auto base = Made("EFFECT_ADJUSTER", Map({}));
    EXPECT_FALSE(*base == *Made("EFFECT_ADJUSTER", Map({{"vibrance", Map({{"strength", Value(1)}})}})));
    EXPECT_FALSE(*base == *Made("EFFECT_ADJUSTER", Map({{"colorBalanceAuto", Map({{"exposure", Value(1)}})}})));
    const auto renamed = Made("EFFECT_ADJUSTER", Map({}));
    // The loaded tree names only implName, and both objects start from the default, so implName is
    // the only thing that can set them apart.
    renamed->Deserialize(Map({{"implName", Value("gpu")}}));
    EXPECT_TRUE(*base == *renamed);
}

// NaN compares unequal to itself, so an effect holding one never equals its own clone. The key is
// always saved, since the value never matches the default.
TEST(ColourTone, NanIsNeverEqualAndAlwaysWritten)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The colour reduce threshold is a plain field; the adjuster's contrast checks a NaN the same
    // way.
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
    // The size check pins the table to exactly these entries, so an extra or missing name fails
    // even when every listed pair matches.
    EXPECT_EQ(EnumNames<E>::kTable.size(), literal.size());
    for (const auto& [value, name] : literal) {
        // Each entry is checked from value to name and back, with the value or name streamed on
        // failure.
        EXPECT_EQ(EnumToName(static_cast<E>(value)), name) << value;
        EXPECT_EQ(EnumFromName<E>(name), static_cast<E>(value)) << name;
    }
    EXPECT_EQ(EnumFromName<E>("no such name"), fallback);
    // The empty name is the text saved for a value with no name, so it must load as the fallback.
    EXPECT_EQ(EnumFromName<E>(""), fallback);
}

TEST(ColourTone, NameTablesHoldExactlyTheStoredNames)
{
    // Values 0 to 36 in order; 37 is the first value with no name.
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
    // Presets fall back to enPraset01, value 0.
    ExpectNameTable(presets, Proc::SettingsEffectColorFilter::enPraset01);
    // Reduced colour names are matched as written, so "green" is unknown and loads as Red, as a
    // load row above shows.
    ExpectNameTable({{0, "Red"}, {1, "Green"}, {2, "Blue"}}, Proc::SettingsEffectColorReduce::Red);
}

} // namespace

// ---------------------------------------------------------------------------------------
// The colour operations, posterisation, gray and sepia, negative, retro colours, histogram,
// local luma, chroma replacement and white balance

namespace {

// Class ids spelled as record types, used by the colour-operation tables below.
const std::string kCorrection = "Proc::SettingsEffectGIMPColorCorrection";
const std::string kHueSaturation = "Proc::SettingsEffectGIMPHueSaturation";
const std::string kPosterize = "Proc::SettingsEffectPosterize";
const std::string kNegate = "Proc::SettingsEffectNegateVideo";
const std::string kRetro = "Proc::SettingsEffectRetroColors";

// Expected values for floats pushed past their range and for the NaN rows.
const double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::numeric_limits<double>::quiet_NaN();

// Starts from an empty list rather than a null tree, so Names({}) still gives an empty list.
PropertyTree Names(std::initializer_list<const char*> names)
{
    PropertyTree list = List({});
    for (const char* name : names)
        list.append(Value(name));
    return list;
}

// Float fields pass through float. 0.1 reads back as the nearest float, and 1e39 lies beyond the
// float range and becomes ±infinity. 3.4028235e+38, the largest float printed with nine digits,
// rounds to that float and stays finite. Byte fields keep the low 8 bits (300 gives 44, -1 gives
// 255), and an unsigned width of -1 gives 4294967295. Negate channels come out as Red, Green,
// Blue, Alpha whatever order they were given in, each once. A retro style needs the exact
// lower-case en prefix, otherwise it becomes enRetro. A colour text may carry blanks and 0x, and
// "-1" is all ones.
INSTANTIATE_TEST_SUITE_P(
    ColourOperations, EffectLoad,
    testing::Values(
        LoadCase{"float_is_narrowed_to_the_nearest_float", kCorrection, Map({}), Map({{"brightness", Value(0.1)}}),
                 Map({{"brightness", Value(static_cast<double>(0.1f))}})},
        LoadCase{"float_beyond_its_range_is_infinite", kCorrection, Map({}),
                 Map({{"brightness", Value(1e39)}, {"contrast", Value(-1e39)}}),
                 Map({{"brightness", Value(kInf)}, {"contrast", Value(-kInf)}})},
        LoadCase{"largest_float_printed_with_nine_digits_stays_finite", kCorrection, Map({}),
                 Map({{"brightness", Value(3.4028235e+38)}, {"contrast", Value(-3.4028235e+38)}}),
                 Map({{"brightness", Value(static_cast<double>(std::numeric_limits<float>::max()))},
                      {"contrast", Value(-static_cast<double>(std::numeric_limits<float>::max()))}})},
        LoadCase{"float_nan_stays_nan", kCorrection, Map({}), Map({{"contrast", Value(kNan)}}),
                 Map({{"contrast", Value(kNan)}})},
        LoadCase{"float_accessor_is_zeroed_on_failure", kCorrection, Map({{"contrast", Value(0.25)}}),
                 Map({{"brightness", Value(0.5)}, {"contrast", kNotAScalar}}),
                 Map({{"brightness", Value(0.5)}, {"contrast", Value(0.0)}}), true},
        LoadCase{"absent_floats_take_the_record_default", "Proc::SettingsEffectGIMPColorize",
                 Map({{"red", Value(0.25)}, {"intensity", Value(0.5)}}), Map({}),
                 Map({{"red", Value(0.5)}, {"intensity", Value(1.0)}})},
        LoadCase{"master_value_is_zeroed_on_failure", kHueSaturation,
                 Map({{"hueMaster", Value(30.0)}, {"lightnessMaster", Value(10.0)}, {"overlap", Value(0.5)}}),
                 Map({{"hueMaster", Value(40.0)}, {"lightnessMaster", kNotAScalar}, {"overlap", Value(0.25)}}),
                 Map({{"hueMaster", Value(40.0)}, {"lightnessMaster", Value(0.0)}, {"overlap", Value(0.5)}}), true},
        LoadCase{"seed_keeps_low_32_bits", kPosterize, Map({}), Map({{"seed", Value((std::int64_t{1} << 32) + 5)}}),
                 Map({{"seed", Value(5)}})},
        LoadCase{"posterize_failure_zeroes_the_colours_only", kPosterize,
                 Map({{"colors", Value(5)}, {"intensity", Value(0.5)}}),
                 Map({{"isPal", Value(true)}, {"seed", Value(7)}, {"colors", kNotAScalar}, {"intensity", Value(0.25)}}),
                 Map({{"isPal", Value(true)}, {"seed", Value(7)}, {"colors", Value(0)}, {"intensity", Value(0.5)}}),
                 true},
        LoadCase{"colour_count_keeps_low_8_bits", "EFFECT_GRADIENT_POSTERIZE", Map({}),
                 Map({{"colorCount", Value(300)}}), Map({{"colorCount", Value(44)}})},
        LoadCase{"colour_count_minus_one", "EFFECT_GRADIENT_POSTERIZE", Map({}), Map({{"colorCount", Value(-1)}}),
                 Map({{"colorCount", Value(255)}})},
        LoadCase{"colour_count_absent_is_zero", "EFFECT_GRADIENT_POSTERIZE", Map({{"colorCount", Value(9)}}),
                 Map({}), Map({{"colorCount", Value(0)}})},
        LoadCase{"colour_count_keeps_its_value_on_failure", "EFFECT_GRADIENT_POSTERIZE",
                 Map({{"colorCount", Value(9)}}), Map({{"colorCount", kNotAScalar}}), Map({{"colorCount", Value(9)}}),
                 true},
        LoadCase{"gray_method_in_other_case_is_empty", "EFFECT_GRAYSCALE", Map({{"method", Value("Average")}}),
                 Map({{"method", Value("rec709luma")}}), Map({{"method", Value("Empty")}})},
        LoadCase{"gray_method_not_a_scalar_is_empty", "EFFECT_GRAYSCALE", Map({{"method", Value("Average")}}),
                 Map({{"method", List({Value("Average")})}}), Map({{"method", Value("Empty")}})},
        LoadCase{"gray_method_absent_is_empty", "EFFECT_GRAYSCALE", Map({{"method", Value("Rec709Luma")}}), Map({}),
                 Map({{"method", Value("Empty")}})},
        LoadCase{"sepia_keeps_its_threshold_on_failure", "EFFECT_SEPIA", Map({{"threshold", Value(0.5)}}),
                 Map({{"threshold", kNotAScalar}}), Map({{"threshold", Value(0.5)}}), true},
        LoadCase{"repeated_channels_count_once", kNegate, Map({}), Map({{"mode", Names({"Blue", "Blue", "Green"})}}),
                 Map({{"mode", Names({"Green", "Blue"})}})},
        LoadCase{"channels_come_out_in_channel_order", kNegate, Map({}), Map({{"mode", Names({"Alpha", "Red"})}}),
                 Map({{"mode", Names({"Red", "Alpha"})}})},
        LoadCase{"unknown_and_non_scalar_channels_are_ignored", kNegate, Map({}),
                 Map({{"mode", List({Value("Red"), Value("green"), Map({}), Value(2)})}}),
                 Map({{"mode", Names({"Red"})}})},
        LoadCase{"channel_name_outside_a_list_clears_the_mask", kNegate, Map({{"mode", Names({"Alpha"})}}),
                 Map({{"mode", Value("Red")}}), Map({{"mode", List({})}})},
        LoadCase{"empty_channel_list_clears_the_mask", kNegate, Map({}), Map({{"mode", List({})}}),
                 Map({{"mode", List({})}})},
        LoadCase{"absent_channels_take_the_default", kNegate, Map({{"mode", Names({"Alpha"})}}), Map({}),
                 Map({{"mode", Names({"Red", "Green", "Blue"})}})},
        LoadCase{"retro_style_by_name", kRetro, Map({{"type", Value("enSepia")}}), Map({{"type", Value("en70s")}}),
                 Map({{"type", Value("en70s")}, {"intensity", Value(1.0)}})},
        LoadCase{"retro_style_without_prefix_is_retro", kRetro, Map({{"type", Value("enSepia")}}),
                 Map({{"type", Value("70s")}}), Map({{"type", Value("enRetro")}})},
        LoadCase{"retro_prefix_in_upper_case_is_retro", kRetro, Map({{"type", Value("enSepia")}}),
                 Map({{"type", Value("EN70s")}}), Map({{"type", Value("enRetro")}})},
        LoadCase{"retro_style_not_a_scalar_is_retro", kRetro, Map({{"type", Value("enSepia")}}),
                 Map({{"type", Map({})}}), Map({{"type", Value("enRetro")}})},
        LoadCase{"retro_intensity_is_zeroed_on_failure", kRetro, Map({{"intensity", Value(0.5)}}),
                 Map({{"type", Value("en70s")}, {"intensity", kNotAScalar}}),
                 Map({{"type", Value("en70s")}, {"intensity", Value(0.0)}}), true},
        LoadCase{"pixel_format_alone_resets_the_rest", "EFFECT_HISTOGRAM",
                 Map({{"width", Value(7)}, {"flags", Value(0)}}), Map({{"pixFmt", Value("BGRA")}}),
                 Map({{"pixFmt", Value("BGRA")}, {"width", Value(256)}, {"heightLevel", Value(50)},
                      {"heightScale", Value(12)}, {"sharpen", Value(-1)}, {"flags", Value(-1)}})},
        LoadCase{"pixel_format_in_other_case_is_none", "EFFECT_HISTOGRAM", Map({}), Map({{"pixFmt", Value("bgra")}}),
                 Map({{"pixFmt", Value("None")}})},
        LoadCase{"unsigned_width_keeps_low_32_bits", "EFFECT_HISTOGRAM", Map({}), Map({{"width", Value(-1)}}),
                 Map({{"width", Value(std::int64_t{4294967295})}})},
        LoadCase{"flags_keep_all_64_bits", "EFFECT_HISTOGRAM", Map({}),
                 Map({{"flags", Value((std::int64_t{1} << 40) + 5)}}),
                 Map({{"flags", Value((std::int64_t{1} << 40) + 5)}})},
        LoadCase{"local_luma_position_alone_resets_the_rest", "EFFECT_REDUCE_LOCAL_LUMA",
                 Map({{"y", Value(3)}, {"strength", Value(0.5)}}), Map({{"x", Value(10)}}),
                 Map({{"x", Value(10)}, {"y", Value(0)}, {"width", Value(0)}, {"height", Value(0)},
                      {"strength", Value(1.0)}})},
        LoadCase{"chroma_bytes_keep_low_8_bits", "EFFECT_REPLACE_CHROMA", Map({}),
                 Map({{"strength", Value(256)}, {"minValue", Value(-1)}}),
                 Map({{"strength", Value(0)}, {"minValue", Value(255)}})},
        LoadCase{"chroma_position_alone_resets_the_rest", "EFFECT_REPLACE_CHROMA",
                 Map({{"strength", Value(7)}, {"keepLuma", Value(false)}, {"baseColor", Value("102030ff")},
                      {"minThreshold", Value(0.5)}}),
                 Map({{"x", Value(3)}}),
                 Map({{"x", Value(3)}, {"strength", Value(255)}, {"keepLuma", Value(true)},
                      {"baseColor", Value("000000ff")}, {"minThreshold", Value(1.0)}})},
        LoadCase{"colour_digits_in_upper_case", "EFFECT_WHITE_BALANCE_PHOTO", Map({}),
                 Map({{"color", Value("102030FF")}}), Map({{"color", Value("102030ff")}})},
        LoadCase{"colour_behind_blank_and_prefix", "EFFECT_WHITE_BALANCE_PHOTO", Map({}),
                 Map({{"color", Value(" 0x102030ff")}}), Map({{"color", Value("102030ff")}})},
        LoadCase{"colour_stops_at_the_first_non_digit", "EFFECT_WHITE_BALANCE_PHOTO", Map({}),
                 Map({{"color", Value("102030ffzz")}}), Map({{"color", Value("102030ff")}})},
        LoadCase{"colour_minus_one_is_all_ones", "EFFECT_WHITE_BALANCE_PHOTO", Map({}),
                 Map({{"color", Value("-1")}}), Map({{"color", Value("ffffffff")}})},
        LoadCase{"colour_without_digits", "EFFECT_WHITE_BALANCE_PHOTO", Map({{"color", Value("abcdef01")}}),
                 Map({{"color", Value("")}}), Map({{"color", Value("abcdef01")}}), true, "invalid stoul argument"},
        LoadCase{"colour_of_nine_digits", "EFFECT_WHITE_BALANCE_PHOTO", Map({{"color", Value("abcdef01")}}),
                 Map({{"color", Value("100000000")}}), Map({{"color", Value("abcdef01")}}), true,
                 "stoul argument out of range"}),
    RowName<LoadCase>);

// The float 0.1 is saved as 0.10000000149011612, the exact double of the float nearest 0.1. Sepia
// -0.0 counts as the default, so nothing is saved. The byte 255 and the width -1 are written
// zero-extended as 255 and 4294967295, while the posterize seed -1 is written sign-extended.
// Channels are saved in Red, Green, Blue, Alpha order, and no channel saves an empty list.
INSTANTIATE_TEST_SUITE_P(
    ColourOperations, EffectSave,
    testing::Values(
        SaveCase{"float_is_written_as_the_exact_double", kCorrection, Map({{"brightness", Value(0.1)}}),
                 Map({{"brightness", Value(0.10000000149011612)}})},
        SaveCase{"retro_style_and_widened_intensity", kRetro,
                 Map({{"type", Value("enSepia")}, {"intensity", Value(0.3)}}),
                 Map({{"type", Value("enSepia")}, {"intensity", Value(static_cast<double>(0.3f))}})},
        SaveCase{"flag_as_bool_and_seed_sign_extended", kPosterize, Map({{"isPal", Value(true)}, {"seed", Value(-1)}}),
                 Map({{"isPal", Value(true)}, {"seed", Value(-1)}})},
        SaveCase{"red_and_blue", kNegate, Map({{"mode", Names({"Blue", "Red"})}}),
                 Map({{"mode", Names({"Red", "Blue"})}})},
        SaveCase{"red_and_alpha", kNegate, Map({{"mode", Names({"Alpha", "Red"})}}),
                 Map({{"mode", Names({"Red", "Alpha"})}})},
        SaveCase{"every_channel", kNegate, Map({{"mode", Names({"Alpha", "Blue", "Green", "Red"})}}),
                 Map({{"mode", Names({"Red", "Green", "Blue", "Alpha"})}})},
        SaveCase{"no_channel_is_an_empty_list", kNegate, Map({{"mode", List({})}}), Map({{"mode", List({})}})},
        SaveCase{"colour_count_255_is_not_minus_one", "EFFECT_GRADIENT_POSTERIZE", Map({{"colorCount", Value(255)}}),
                 Map({{"colorCount", Value(255)}})},
        SaveCase{"gray_method_by_name", "EFFECT_GRAYSCALE", Map({{"method", Value("Rec709Luma")}}),
                 Map({{"method", Value("Rec709Luma")}})},
        SaveCase{"sepia_negative_zero_is_the_default", "EFFECT_SEPIA", Map({{"threshold", Value(-0.0)}}), Map({})},
        SaveCase{"sepia_threshold", "EFFECT_SEPIA", Map({{"threshold", Value(0.25)}}),
                 Map({{"threshold", Value(0.25)}})},
        SaveCase{"unknown_pixel_format_is_written_none", "EFFECT_HISTOGRAM", Map({{"pixFmt", Value("bgra")}}),
                 Map({{"pixFmt", Value("None")}})},
        SaveCase{"unsigned_width_is_written_zero_extended", "EFFECT_HISTOGRAM", Map({{"width", Value(-1)}}),
                 Map({{"width", Value(std::int64_t{4294967295})}})},
        SaveCase{"no_flags", "EFFECT_HISTOGRAM", Map({{"flags", Value(0)}}), Map({{"flags", Value(0)}})},
        SaveCase{"local_luma_strength_only", "EFFECT_REDUCE_LOCAL_LUMA", Map({{"strength", Value(0.5)}}),
                 Map({{"strength", Value(0.5)}})},
        SaveCase{"local_luma_negative_size", "EFFECT_REDUCE_LOCAL_LUMA", Map({{"height", Value(-3)}}),
                 Map({{"height", Value(-3)}})},
        SaveCase{"chroma_position_only", "EFFECT_REPLACE_CHROMA", Map({{"x", Value(12)}}), Map({{"x", Value(12)}})},
        SaveCase{"white_balance_colour_text", "EFFECT_WHITE_BALANCE_PHOTO", Map({{"color", Value("102030FF")}}),
                 Map({{"color", Value("102030ff")}})}),
    RowName<SaveCase>);

// For one field in each of four classes, a NaN must be written on each of two saves and must make
// the effect unequal to its clone.
TEST(ColourTone, FloatNanIsWrittenOnEverySaveAndNeverEqual)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {kCorrection, "brightness"},
        {kHueSaturation, "hueMaster"},
        {kRetro, "intensity"},
        {"EFFECT_SEPIA", "threshold"},
    };
    for (const auto& [classId, name] : cases) {
        const auto effect = Made(classId, Map({{name, Value(kNan)}}));
        for (int save = 0; save < 2; ++save)
            EXPECT_TRUE(std::isnan(Saved(*effect)[name].getScalar().toDouble())) << classId;
        EXPECT_FALSE(*effect == *effect->Clone()) << classId;
    }
}

// Only the master range has properties. hueMaster sets it, and "hue" is no property: it reads as
// null, and setting it changes nothing.
TEST(ColourTone, OnlyTheMasterHueRangeIsSavedOrNamed)
{
    using R = Proc::SettingsEffectGIMPHueSaturation;
    // The Red range is set to 10 before the effect is built, to show which range each later step
    // touches.
    R record;
    record.SetHue(R::Red, 10.0f);
    GIMPHueSaturationSettings effect(record);
    const auto access = effect.GetPropertyAccess();

    // An int value sets the float master hue, so 30 reads back as 30.0f.
    access->SetProperty("hueMaster", Value(30));
    EXPECT_EQ(effect.GetTypedSettings().GetHue(R::Master), 30.0f);
    EXPECT_EQ(effect.GetTypedSettings().GetHue(R::Red), 10.0f);
    access->SetProperty("hue", Value(5));
    EXPECT_TRUE(access->GetProperty("hue").isNull());
    EXPECT_EQ(effect.GetTypedSettings().GetHue(R::Master), 30.0f);

    // An empty map resets the master hue to 0 but leaves Red at 10, since Red has no property to
    // load.
    effect.Deserialize(Map({}));
    EXPECT_EQ(effect.GetTypedSettings().GetHue(R::Master), 0.0f);
    EXPECT_EQ(effect.GetTypedSettings().GetHue(R::Red), 10.0f);

    // The other range decides equality, not the tree.
    const GIMPHueSaturationSettings plain;
    // Both trees are empty of ranges other than master, which is 0 in each, so they match.
    EXPECT_EQ(Saved(effect), Saved(plain));
    EXPECT_FALSE(effect == plain);
}

// Bit 16 lies outside the channel bits Red, Green, Blue and Alpha (1, 2, 4, 8), so it never
// reaches the saved tree.
TEST(ColourTone, ChannelMaskBitsBeyondTheChannelsAreNeitherSavedNorCompared)
{
    Proc::SettingsEffectNegateVideo record;
    record.SetChannels(Proc::SettingsEffectNegateVideo().GetChannels() | 16);
    const NegateVideoSettings effect(record);
    // The saved map is empty, because dropping bit 16 leaves the default channels.
    EXPECT_EQ(Saved(effect), Map({}));

    record.SetChannels(Proc::SettingsEffectNegateVideo::Alpha | 16);
    NegateVideoSettings reloaded;
    // Alpha plus bit 16 saves as Alpha alone, so the reload holds exactly Alpha.
    reloaded.Deserialize(Saved(NegateVideoSettings(record)));
    EXPECT_EQ(reloaded.GetTypedSettings().GetChannels(), Proc::SettingsEffectNegateVideo::Alpha);
}

// Grayscale method 42, retro type 9 and pixel format 1 have no names. Each saves as an empty text,
// and grayscale and histogram load it as Empty and PIX_FMT_NONE.
TEST(ColourTone, ValuesOutsideTheirTablesAreWrittenEmptyAndReadAsTheFallback)
{
    using Gray = Proc::SettingsEffectGrayscale;
    const GrayscaleSettings grayscale(Gray(static_cast<Gray::Method>(42)));
    EXPECT_EQ(Saved(grayscale)["method"], Value(""));
    // Loaded into an object set to Average first, so reading Empty shows the fallback replaced it.
    GrayscaleSettings grayscaleLoaded{Gray(Gray::Average)};
    grayscaleLoaded.Deserialize(Saved(grayscale));
    EXPECT_EQ(grayscaleLoaded.GetTypedSettings().GetMethod(), Gray::Empty);

    Proc::SettingsEffectRetroColors retro;
    retro.SetType(static_cast<Proc::SettingsEffectRetroColors::Type>(9));
    // Retro type 9 is checked only on saving.
    EXPECT_EQ(Saved(RetroColorsSettings(retro))["type"], Value(""));

    Proc::SettingsEffectHistogram histogram;
    // Format 1 has no name in the pixel-format table, as in the converter test above.
    histogram.SetPixFmt(static_cast<Proc::PixFmt>(1));
    const PropertyTree histogramTree = Saved(HistogramSettings(histogram));
    EXPECT_EQ(histogramTree["pixFmt"], Value(""));
    HistogramSettings histogramLoaded;
    histogramLoaded.Deserialize(histogramTree);
    EXPECT_EQ(histogramLoaded.GetTypedSettings().GetPixFmt(), Proc::PIX_FMT_NONE);
}

// Compares the record's own IsEmpty with the class's, which stays false for every row even when
// the record is empty.
TEST(ColourTone, RecordEmptinessNeverMakesTheseClassesEmpty)
{
    struct Case
    {
        std::string classId;
        PropertyTree before;
        bool recordEmpty;
    };
    // Sepia -0.0 counts as empty but NaN does not. Chroma strength 256 keeps its low byte 0 and so
    // empties the record. A zero local-luma strength empties it despite a width of 9. A
    // white-balance colour that differs from the default only in its last byte stays empty, while
    // one that differs in the third byte does not.
    const std::vector<Case> cases = {
        {"EFFECT_GRADIENT_POSTERIZE", Map({}), true},
        {"EFFECT_GRADIENT_POSTERIZE", Map({{"colorCount", Value(3)}}), false},
        {"EFFECT_GRAYSCALE", Map({}), true},
        {"EFFECT_GRAYSCALE", Map({{"method", Value("Average")}}), false},
        {"EFFECT_SEPIA", Map({}), true},
        {"EFFECT_SEPIA", Map({{"threshold", Value(-0.0)}}), true},
        {"EFFECT_SEPIA", Map({{"threshold", Value(0.5)}}), false},
        {"EFFECT_SEPIA", Map({{"threshold", Value(kNan)}}), false},
        {"EFFECT_REDUCE_LOCAL_LUMA", Map({}), false},
        {"EFFECT_REDUCE_LOCAL_LUMA", Map({{"strength", Value(0.0)}, {"width", Value(9)}}), true},
        {"EFFECT_REPLACE_CHROMA", Map({}), false},
        {"EFFECT_REPLACE_CHROMA", Map({{"strength", Value(256)}}), true},
        // Only the first three bytes of the reference colour count.
        {"EFFECT_WHITE_BALANCE_PHOTO", Map({}), true},
        {"EFFECT_WHITE_BALANCE_PHOTO", Map({{"color", Value("80808000")}}), true},
        {"EFFECT_WHITE_BALANCE_PHOTO", Map({{"color", Value("808081ff")}}), false},
    };
    for (const Case& row : cases) {
        const auto effect = Made(row.classId, row.before);
        // The record's own emptiness, reached through GetEffectSettings.
        EXPECT_EQ(effect->GetEffectSettings().IsEmpty(), row.recordEmpty) << row.classId << " " << row.before;
        EXPECT_FALSE(effect->IsEmpty()) << row.classId << " " << row.before;
    }
}

// InputType is read through the test-access helper; the three other classes listed must report
// OneInput.
TEST(ColourTone, OnlyTheLocalLumaReductionTakesTwoInputs)
{
    EXPECT_EQ(EffectSettingsTestAccess::InputType(*Made("EFFECT_REDUCE_LOCAL_LUMA", Map({{"x", Value(1)}}))),
              IEffectSettings::TwoInput);
    const std::vector<std::string> oneInput = {"EFFECT_HISTOGRAM", "EFFECT_WHITE_BALANCE_PHOTO", kHueSaturation};
    for (const std::string& id : oneInput)
        EXPECT_EQ(EffectSettingsTestAccess::InputType(*Made(id, Map({}))), IEffectSettings::OneInput) << id;
}

// Channel values are single bits 1, 2, 4 and 8, so an unknown channel name falls back to 0,
// meaning no channel at all.
TEST(ColourTone, StyleGrayAndChannelNameTablesHoldExactlyTheStoredNames)
{
    ExpectNameTable({{0, "Empty"}, {1, "Average"}, {2, "Brightness"}, {3, "Lightness"}, {4, "MeanSquare"},
                     {5, "MeanRootSquare"}, {6, "Rec601Luma"}, {7, "Rec601Luminance"}, {8, "Rec709Luma"},
                     {9, "Rec709Luminance"}},
                    Proc::SettingsEffectGrayscale::Empty);
    // Retro styles fall back to enRetro, value 0, matching the load rows that reject a missing or
    // upper-case prefix.
    ExpectNameTable({{0, "enRetro"}, {1, "en70s"}, {2, "enGrayscale"}, {3, "enSepia"}},
                    Proc::SettingsEffectRetroColors::enRetro);
    ExpectNameTable({{1, "Red"}, {2, "Green"}, {4, "Blue"}, {8, "Alpha"}},
                    static_cast<Proc::SettingsEffectNegateVideo::Channel>(0));
}

} // namespace
