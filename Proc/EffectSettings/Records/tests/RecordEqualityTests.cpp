/*
 * Tests IsEqualTo across effect-setting records through two parameterized tables. Each
 * EqualityCase holds two Makers that build a record with an optional setup; the test compares left
 * with right, or left with itself when right is empty, and repeats the comparison in reverse when
 * both have the same dynamic type. The rows map each record's rule: which members are ignored,
 * which doubles get a small tolerance and which are exact, how NaN and infinities behave, and that
 * nested records, a colour's fourth byte, flag bits and point order all count. ForeignCase rows
 * show that comparing with a record of another type throws std::bad_cast.
 */
#include "DynamicType.h"
#include "BaseSettingsModelFile.h"
#include "BaseSettingsNeural.h"
#include "RecordTestSupport.h"
#include "SettingsEffectCharcoal.h"
#include "SettingsEffectCompose.h"
#include "SettingsEffectEyeExtending.h"
#include "SettingsEffectFaceDetection.h"
#include "SettingsEffectFacePackage.h"
#include "SettingsEffectFaceThinning.h"
#include "SettingsEffectGradient.h"
#include "SettingsEffectGrayscale.h"
#include "SettingsEffectHistogram.h"
#include "SettingsEffectImageInpainter.h"
#include "SettingsEffectImplode.h"
#include "SettingsEffectInpaint.h"
#include "SettingsEffectPixelate.h"
#include "SettingsEffectRemoveBackground.h"
#include "SettingsEffectSegmentation.h"
#include "SettingsEffectSepia.h"
#include "SettingsEffectSketch.h"
#include "SettingsEffectTexture.h"
#include "SettingsEffectVignette.h"
#include "SettingsEffectWhiteBalance.h"
#include "TileSettingsStub.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <typeinfo>

using namespace RecordTests;
using namespace Proc;
using PhotoCore::SettingsEffectFacePackage;
using PhotoCore::TileSettingsStub;

namespace {

// A record holding this quiet NaN is expected to be unequal even to itself.
const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// No right-hand record: the left one is compared with itself.
struct EqualityCase
{
    std::string name;
    Maker left;
    Maker right;
    bool equal;
};

std::vector<EqualityCase> EqualityCases()
{
    // Inpaint lookup size and pixelate strength compare within a tolerance: 0.000009 from the
    // other value is equal, 0.00002 is not, and 1.0 against 1.00002 is also unequal. Sepia
    // threshold, charcoal sigma and the sketch's motion angle have no tolerance, so a one-ulp step
    // from std::nextafter counts, while -0.0 still equals 0.0. NaN in a compared double makes a
    // record unequal to itself, whereas an infinity equals itself but differs from the opposite
    // infinity and from the largest finite double.
    return {
        {"SegmentationIgnoresDemoModeAndColour",
         Make<SettingsEffectSegmentation>([](auto& r) {
             // Demo mode and demo colour lie outside segmentation's comparison, while show
             // progress and model file id are inside it.
             r.SetDemoMode(true);
             r.SetDemoColor(Color(1, 2, 3, 4));
         }),
         Make<SettingsEffectSegmentation>(), true},
        {"SegmentationComparesShowProgress",
         Make<SettingsEffectSegmentation>([](auto& r) { r.SetShowProgress(false); }),
         Make<SettingsEffectSegmentation>(), false},
        {"SegmentationComparesModelFile", Make<SettingsEffectSegmentation>([](auto& r) { r.SetModelFileId(1); }),
         Make<SettingsEffectSegmentation>(), false},
        {"RemoveBackgroundIgnoresBackgroundSettings",
         Make<SettingsEffectRemoveBackground>(
             [](auto& r) { r.SetBackgroundSettings({"a.png", Color(0xFF, 0x00, 0x00, 0xFF)}); }),
         Make<SettingsEffectRemoveBackground>(), true},
        {"RemoveBackgroundComparesScale", Make<SettingsEffectRemoveBackground>([](auto& r) { r.SetScaleY(0.5); }),
         Make<SettingsEffectRemoveBackground>(), false},
        {"FaceDetectionIgnoresFaces",
         Make<SettingsEffectFaceDetection>([](auto& r) { r.SetFaces(std::vector<Face>(3)); }),
         Make<SettingsEffectFaceDetection>(), true},
        {"FaceDetectionComparesModelFile", Make<SettingsEffectFaceDetection>([](auto& r) { r.SetModelFileId(7); }),
         Make<SettingsEffectFaceDetection>(), false},
        {"TileStubsAlwaysEqual", Make<TileSettingsStub>(), Make<TileSettingsStub>(), true},
        {"InpaintLookupWithinTolerance", Make<SettingsEffectInpaint>([](auto& r) { r.SetLookupSize(0.000009); }),
         Make<SettingsEffectInpaint>(), true},
        {"InpaintLookupBeyondTolerance", Make<SettingsEffectInpaint>([](auto& r) { r.SetLookupSize(0.00002); }),
         Make<SettingsEffectInpaint>(), false},
        {"InpaintLookupToleranceAwayFromZero", Make<SettingsEffectInpaint>([](auto& r) { r.SetLookupSize(1.0); }),
         Make<SettingsEffectInpaint>([](auto& r) { r.SetLookupSize(1.00002); }), false},
        {"InpaintPatchSizeExact", Make<SettingsEffectInpaint>([](auto& r) { r.SetPatchSize(12); }),
         Make<SettingsEffectInpaint>(), false},
        {"InpaintNanLookupNotEvenItself", Make<SettingsEffectInpaint>([](auto& r) { r.SetLookupSize(kNan); }), {},
         false},
        {"PixelateStrengthWithinTolerance", Make<SettingsEffectPixelate>([](auto& r) { r.SetStrength(0.500009); }),
         Make<SettingsEffectPixelate>([](auto& r) { r.SetStrength(0.5); }), true},
        {"PixelateStrengthBeyondTolerance", Make<SettingsEffectPixelate>([](auto& r) { r.SetStrength(0.00002); }),
         Make<SettingsEffectPixelate>(), false},
        {"PixelateNanStrengthNotEvenItself", Make<SettingsEffectPixelate>([](auto& r) { r.SetStrength(kNan); }), {},
         false},
        {"InpaintInfiniteLookupEqualsItself", Make<SettingsEffectInpaint>([](auto& r) { r.SetLookupSize(kInf); }),
         {}, true},
        {"InpaintMinusInfiniteLookupEqualsItself",
         Make<SettingsEffectInpaint>([](auto& r) { r.SetLookupSize(-kInf); }), {}, true},
        {"PixelateInfiniteStrengthEqualsItself", Make<SettingsEffectPixelate>([](auto& r) { r.SetStrength(kInf); }),
         {}, true},
        {"PixelateMinusInfiniteStrengthEqualsItself",
         Make<SettingsEffectPixelate>([](auto& r) { r.SetStrength(-kInf); }), {}, true},
        {"PixelateInfinitiesOfOppositeSignsDiffer", Make<SettingsEffectPixelate>([](auto& r) { r.SetStrength(kInf); }),
         Make<SettingsEffectPixelate>([](auto& r) { r.SetStrength(-kInf); }), false},
        {"PixelateInfiniteStrengthIsNotTheLargestNumber",
         Make<SettingsEffectPixelate>([](auto& r) { r.SetStrength(kInf); }),
         Make<SettingsEffectPixelate>([](auto& r) { r.SetStrength(std::numeric_limits<double>::max()); }), false},
        {"SepiaLastBitCounts",
         Make<SettingsEffectSepia>([](auto& r) { r.SetThreshold(std::nextafter(0.5, 1.0)); }),
         Make<SettingsEffectSepia>([](auto& r) { r.SetThreshold(0.5); }), false},
        {"SepiaTinyThresholdHasNoTolerance", Make<SettingsEffectSepia>([](auto& r) { r.SetThreshold(0.000009); }),
         Make<SettingsEffectSepia>(), false},
        {"SepiaNanNotEvenItself", Make<SettingsEffectSepia>([](auto& r) { r.SetThreshold(kNan); }), {}, false},
        {"SepiaNegativeZeroEqualsZero", Make<SettingsEffectSepia>([](auto& r) { r.SetThreshold(-0.0); }),
         Make<SettingsEffectSepia>(), true},
        {"CharcoalSigmaLastBitCounts",
         Make<SettingsEffectCharcoal>([](auto& r) { r.SetSigma(std::nextafter(0.5, 0.0)); }),
         Make<SettingsEffectCharcoal>(), false},
        {"ImplodeNanStrengthNotEvenItself", Make<SettingsEffectImplode>([](auto& r) { r.SetStrength(kNan); }), {},
         false},
        {"TextureNanAlphaNotEvenItself", Make<SettingsEffectTexture>([](auto& r) { r.SetAlpha(kNan); }), {}, false},
        {"TextureComparesNestedTranspose",
         Make<SettingsEffectTexture>([](auto& r) {
             // AddAngle90 from the default angle changes only the nested transpose, which the
             // texture must compare.
             SettingsEffectTranspose transpose;
             transpose.AddAngle90();
             r.SetTranspose(transpose);
         }),
         Make<SettingsEffectTexture>(), false},
        {"TextureComparesPreviewFlag", Make<SettingsEffectTexture>([](auto& r) { r.SetIsPreview(true); }),
         Make<SettingsEffectTexture>(), false},
        {"GradientInsertionOrderDoesNotMatter",
         Make<SettingsEffectGradient>([](auto& r) {
             // The same two stops inserted in reverse order compare equal; the next rows show that
             // a stop's position, its fourth colour byte and the number of stops each count.
             GradientStops stops;
             stops.emplace(200, Color(0xFF, 0, 0, 0xFF));
             stops.emplace(10, Color(0, 0, 0xFF, 0xFF));
             r.SetGradient(stops);
         }),
         Make<SettingsEffectGradient>([](auto& r) {
             GradientStops stops;
             stops.emplace(10, Color(0, 0, 0xFF, 0xFF));
             stops.emplace(200, Color(0xFF, 0, 0, 0xFF));
             r.SetGradient(stops);
         }),
         true},
        {"GradientStopColourFourthByte",
         Make<SettingsEffectGradient>([](auto& r) { r.SetGradient({{10, Color(0, 0, 0xFF, 0xFF)}}); }),
         Make<SettingsEffectGradient>([](auto& r) { r.SetGradient({{10, Color(0, 0, 0xFF, 0xFE)}}); }), false},
        {"GradientStopPosition",
         Make<SettingsEffectGradient>([](auto& r) { r.SetGradient({{10, Color()}}); }),
         Make<SettingsEffectGradient>([](auto& r) { r.SetGradient({{11, Color()}}); }), false},
        {"GradientExtraStop",
         Make<SettingsEffectGradient>([](auto& r) { r.SetGradient({{10, Color()}, {20, Color()}}); }),
         Make<SettingsEffectGradient>([](auto& r) { r.SetGradient({{10, Color()}}); }), false},
        {"ImageInpainterComparesNeuralValue",
         Make<SettingsEffectImageInpainter>([](auto& r) { r.SetNeuralValue(2); }),
         Make<SettingsEffectImageInpainter>(), false},
        {"NeuralComparesEachFlag", Make<BaseSettingsNeural>([](auto& r) { r.SetNeuralFlag2(false); }),
         Make<BaseSettingsNeural>(), false},
        {"ModelFileBaseAskedAboutSegmentationComparesBase", Make<BaseSettingsModelFile>(),
         Make<SettingsEffectSegmentation>([](auto& r) { r.SetAlpha(9); }), true},
        {"EyeExtendingComparesPupil",
         Make<SettingsEffectEyeExtending>([](auto& r) {
             // Only the right pupil's y moves from the default (-1, -1), so eye comparison must
             // reach down to pupil points.
             FaceEyes eyes;
             eyes.m_right.m_pupil.m_point = {-1, 0};
             r.SetEyes(eyes);
         }),
         Make<SettingsEffectEyeExtending>(), false},
        {"FaceThinningPointOrderCounts",
         Make<SettingsEffectFaceThinning>([](auto& r) { r.SetFaceOutline({Points({{1, 2}, {3, 4}})}); }),
         Make<SettingsEffectFaceThinning>([](auto& r) { r.SetFaceOutline({Points({{3, 4}, {1, 2}})}); }), false},
        {"SketchComparesNoiseSeed",
         Make<SettingsEffectSketch>([](auto& r) {
             // The nested noise is copied out, edited and set back; seed 42 must make the sketches
             // differ.
             SettingsEffectNoiseVideo noise = r.GetNoise();
             noise.SetSeed(42);
             r.SetNoise(noise);
         }),
         Make<SettingsEffectSketch>(), false},
        {"SketchComparesMotionAngle",
         Make<SettingsEffectSketch>([](auto& r) {
             // One ulp below the sketch's default angle of 135, which is already enough to make
             // the sketches differ.
             SettingsEffectBlurRadial motion = r.GetMotion();
             motion.SetAngle(std::nextafter(135.0, 0.0));
             r.SetMotion(motion);
         }),
         Make<SettingsEffectSketch>(), false},
        {"SketchComparesCompose",
         Make<SettingsEffectSketch>([](auto& r) {
             // The undefined operator (-1) against the sketch's default colour-dodge compose.
             r.SetCompose(SettingsEffectCompose(SettingsEffectCompose::UndefinedCompositeOp));
         }),
         Make<SettingsEffectSketch>(), false},
        {"VignetteComparesShapeMask",
         Make<SettingsEffectVignette>([](auto& r) {
             // A small change in one nested mask member must be seen through the vignette.
             SettingsEffectShapeMask alpha = r.GetAlpha();
             alpha.SetBackgroundTilt(0.1);
             r.SetAlpha(alpha);
         }),
         Make<SettingsEffectVignette>(), false},
        {"HistogramComparesUpperFlagBits",
         Make<SettingsEffectHistogram>([](auto& r) { r.SetFlags(0x7FFFFFFFFFFFFFFFull); }),
         Make<SettingsEffectHistogram>(), false},
        {"WhiteBalanceComparesFourthByte",
         Make<SettingsEffectWhiteBalance>([](auto& r) { r.SetColor(Color(0, 0, 0, 0xFE)); }),
         Make<SettingsEffectWhiteBalance>(), false},
    };
}

class RecordEquality : public testing::TestWithParam<EqualityCase>
{
};

TEST_P(RecordEquality, ComparesByTheRecordsRule)
{
    const EqualityCase& row = GetParam();
    // Makers build fresh records, so each run starts from a default plus its own setup.
    const RecordPtr left = row.left();
    if (!row.right) {
        // Only the NaN rows expect false when a record is compared with itself.
        EXPECT_EQ(left->IsEqualTo(*left), row.equal);
        return;
    }
    const RecordPtr right = row.right();
    // For the base-model-file row this passes because the base compares only its own part of the
    // segmentation, so the alpha of 9 is not seen.
    EXPECT_EQ(left->IsEqualTo(*right), row.equal);
    // A base record asked about a derived one compares the base; the reverse cannot convert.
    if (DynamicType(left) == DynamicType(right)) {
        // With both sides of one type, the rule must come out the same in either direction.
        EXPECT_EQ(right->IsEqualTo(*left), row.equal);
    }
}

INSTANTIATE_TEST_SUITE_P(Records, RecordEquality, testing::ValuesIn(EqualityCases()), CaseName<EqualityCase>);

struct ForeignCase
{
    std::string name;
    Maker record;
    Maker foreign;
};

// Each record is asked about one it cannot take as its own type: an unrelated record, its own
// base, a sibling under a shared base, or a record it only holds as a member, as the texture holds
// a flip.
std::vector<ForeignCase> ForeignCases()
{
    return {
        {"SepiaAskedAboutGrayscale", Make<SettingsEffectSepia>(), Make<SettingsEffectGrayscale>()},
        {"FaceDetectionAskedAboutItsBase", Make<SettingsEffectFaceDetection>(), Make<BaseSettingsModelFile>()},
        {"ImageInpainterAskedAboutItsBase", Make<SettingsEffectImageInpainter>(), Make<BaseSettingsNeural>()},
        {"NeuralAskedAboutSiblingSegmentation", Make<BaseSettingsNeural>(), Make<SettingsEffectSegmentation>()},
        {"TileStubAskedAboutSepia", Make<TileSettingsStub>(), Make<SettingsEffectSepia>()},
        {"FacePackageAskedAboutTileStub", Make<SettingsEffectFacePackage>(), Make<TileSettingsStub>()},
        {"TextureAskedAboutItsNestedFlip", Make<SettingsEffectTexture>(), Make<SettingsEffectFlip>()},
        {"ComposeAskedAboutSketch", Make<SettingsEffectCompose>(), Make<SettingsEffectSketch>()},
    };
}

class RecordForeignEquality : public testing::TestWithParam<ForeignCase>
{
};

TEST_P(RecordForeignEquality, ThrowsBadCast)
{
    const RecordPtr record = GetParam().record();
    const RecordPtr foreign = GetParam().foreign();
    // The mismatch is reported by the exception, not by a false result, so callers comparing mixed
    // records must be ready for std::bad_cast.
    EXPECT_THROW(record->IsEqualTo(*foreign), std::bad_cast);
}

INSTANTIATE_TEST_SUITE_P(Records, RecordForeignEquality, testing::ValuesIn(ForeignCases()), CaseName<ForeignCase>);

} // namespace
