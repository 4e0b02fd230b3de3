/*
 * Checks the name tables that turn effect-setting enumerations into text and back. TableOf wraps
 * each enumeration in a NameTable of two integer-based functions, so rows of different enum types
 * fit in one vector and one parameterized suite. RecordEnumNames checks each value's name and,
 * where there is one, that the name reads back to the same value. RecordEnumUnknownNames checks
 * what text without an exact match reads as. A last test walks every composite operator between
 * the two ends pinned at the top.
 */
#include "EnumNames.h"
#include "RecordTestSupport.h"
#include "SettingsEffectCompose.h"
#include "SettingsEffectGrayscale.h"
#include "SettingsEffectImplode.h"
#include "SettingsEffectPixelate.h"
#include "SettingsEffectSegmentation.h"
#include "SettingsEffectTexture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

using Proc::SettingsEffectCompose;

namespace {

// The rows quote these operators by number, so these asserts stop the build if the enumeration is
// renumbered; the closing loop relies on 67 being the last operator.
static_assert(SettingsEffectCompose::NoCompositeOp == 0);
static_assert(SettingsEffectCompose::ColorDodgeCompositeOp == 8);
static_assert(SettingsEffectCompose::HardMixCompositeOp == 67);

// A name table seen through plain integers, so that one table of cases covers every enumeration.
struct NameTable
{
    // Casts the integer to the enum first, so values past the last enumerator, such as 68 for
    // compose, can be asked for and must give an empty name.
    std::function<std::string_view(std::int32_t)> toName;
    // Casts the enum read back to an integer so it compares directly with NameCase::value and with
    // the fallbacks.
    std::function<std::int32_t(std::string_view)> fromName;
};

// E must be an enumeration that the PhotoCore name functions accept; the lambdas capture nothing,
// so every table of one type behaves alike.
template <class E>
NameTable TableOf()
{
    return {[](std::int32_t value) { return PhotoCore::EnumToName(static_cast<E>(value)); },
            [](std::string_view name) { return static_cast<std::int32_t>(PhotoCore::EnumFromName<E>(name)); }};
}

struct NameCase
{
    std::string name;
    NameTable table;
    std::int32_t value;
    // Empty: the value has no name.
    std::string text;
};

std::vector<NameCase> NameCases()
{
    const NameTable compose = TableOf<SettingsEffectCompose::Operator>();
    const NameTable grayscale = TableOf<Proc::SettingsEffectGrayscale::Method>();
    const NameTable implode = TableOf<Proc::SettingsEffectImplode::Mode>();
    const NameTable pixelate = TableOf<Proc::SettingsEffectPixelate::ScaleMethod>();
    const NameTable segmentation = TableOf<Proc::SettingsEffectSegmentation::SegmentationAlgorithm>();
    const NameTable texture = TableOf<Proc::SettingsEffectTexture::ResizeMode>();
    // For each enumeration the rows take the first value, some inner ones, the last, and the value
    // one past the last, which must have no name.
    return {
        {"ComposeUndefinedIsMinusOne", compose, -1, "UndefinedCompositeOp"},
        {"ComposeFirstNamedIsZero", compose, 0, "NoCompositeOp"},
        {"ComposeSketchDefault", compose, 8, "ColorDodgeCompositeOp"},
        {"ComposeDifferenceAfterDstOver", compose, 25, "DifferenceCompositeOp"},
        {"ComposeModulusSubtract", compose, 51, "ModulusSubtractCompositeOp"},
        {"ComposeLast", compose, 67, "HardMixCompositeOp"},
        {"ComposeBeyondLastHasNoName", compose, 68, ""},
        {"GrayscaleEmpty", grayscale, 0, "Empty"},
        {"GrayscaleRec601Luminance", grayscale, 7, "Rec601Luminance"},
        {"GrayscaleLast", grayscale, 9, "Rec709Luminance"},
        {"GrayscaleBeyondLastHasNoName", grayscale, 10, ""},
        {"ImplodeShrink", implode, 0, "Shrink"},
        {"ImplodeExpand", implode, 1, "Expand"},
        {"PixelateFastBilinear", pixelate, 0, "enFastBilinear"},
        {"PixelatePoint", pixelate, 4, "enPoint"},
        {"PixelateLanczos", pixelate, 9, "enLanczos"},
        {"PixelateSpline", pixelate, 10, "enSpline"},
        {"PixelateBeyondLastHasNoName", pixelate, 11, ""},
        {"SegmentationAuto", segmentation, 0, "Auto"},
        {"SegmentationGridGraph", segmentation, 2, "GridGraph"},
        {"SegmentationWatershed", segmentation, 3, "Watershed"},
        {"SegmentationBeyondLastHasNoName", segmentation, 7, ""},
        {"TextureScale", texture, 0, "Scale"},
        {"TextureTile", texture, 1, "Tile"},
    };
}

class RecordEnumNames : public testing::TestWithParam<NameCase>
{
};

TEST_P(RecordEnumNames, ValueAndNameMapBothWays)
{
    const NameCase& row = GetParam();
    EXPECT_EQ(row.table.toName(row.value), row.text);
    // Reading back the empty string is tested separately with its own fallback, so rows without a
    // name skip the reverse check.
    if (!row.text.empty()) {
        EXPECT_EQ(row.table.fromName(row.text), row.value);
    }
}

INSTANTIATE_TEST_SUITE_P(Records, RecordEnumNames, testing::ValuesIn(NameCases()), RecordTests::CaseName<NameCase>);

struct UnknownNameCase
{
    std::string name;
    NameTable table;
    std::string text;
    std::int32_t fallback;
};

std::vector<UnknownNameCase> UnknownNameCases()
{
    // Fallbacks follow the enumeration: -1, the undefined operator, for compose and 0, the first
    // enumerator, for the others. Matching is exact, so another letter case fails, and the
    // pixelate names need their prefix: "Lanczos" fails where "enLanczos" matches.
    return {
        {"ComposeOtherCaseIsUndefined", TableOf<SettingsEffectCompose::Operator>(), "colordodgecompositeop", -1},
        {"ComposeEmptyIsUndefined", TableOf<SettingsEffectCompose::Operator>(), "", -1},
        {"GrayscaleOtherCaseIsEmpty", TableOf<Proc::SettingsEffectGrayscale::Method>(), "rec709luma", 0},
        {"ImplodeUnknownIsShrink", TableOf<Proc::SettingsEffectImplode::Mode>(), "Explode", 0},
        {"PixelateWithoutPrefixIsFastBilinear", TableOf<Proc::SettingsEffectPixelate::ScaleMethod>(), "Lanczos", 0},
        {"SegmentationOtherCaseIsAuto", TableOf<Proc::SettingsEffectSegmentation::SegmentationAlgorithm>(),
         "watershed", 0},
        {"TextureOtherCaseIsScale", TableOf<Proc::SettingsEffectTexture::ResizeMode>(), "tile", 0},
    };
}

class RecordEnumUnknownNames : public testing::TestWithParam<UnknownNameCase>
{
};

TEST_P(RecordEnumUnknownNames, ReadAsTheFallback)
{
    EXPECT_EQ(GetParam().table.fromName(GetParam().text), GetParam().fallback);
}

INSTANTIATE_TEST_SUITE_P(Records, RecordEnumUnknownNames, testing::ValuesIn(UnknownNameCases()),
                         RecordTests::CaseName<UnknownNameCase>);

TEST(RecordEnumNames, EveryCompositeOperatorRoundTrips)
{
    // Every value from the undefined operator (-1) through the last (67) must have a name that
    // reads back to it, so a gap or a name used twice in the range fails here.
    for (std::int32_t value = -1; value <= 67; ++value) {
        const std::string_view name = PhotoCore::EnumToName(static_cast<SettingsEffectCompose::Operator>(value));
        EXPECT_FALSE(name.empty()) << value;
        EXPECT_EQ(PhotoCore::EnumFromName<SettingsEffectCompose::Operator>(name), value) << name;
    }
}

} // namespace
