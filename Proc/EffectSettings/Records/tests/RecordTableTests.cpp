/*
 * Checks each record class's class id, defaults, Clone, copy construction and copy assignment
 * through one RecordCase row built by Row<R>, then IsEmpty across records, moves that leave the
 * source intact, a few value constructors and how the transpose angle wraps. Row<R> hides the
 * record type: it stores Make<R> and wraps the typed default check, the change and the copy
 * function in lambdas that dynamic_cast the Proc::Settings back to R. Each row's change must alter
 * a member that equality compares, because the clone and copy tests rely on a changed record
 * differing from a fresh default.
 */
#include "DynamicType.h"
#include "BaseSettingsModelFile.h"
#include "BaseSettingsNeural.h"
#include "PixFmtNames.h"
#include "RecordTestSupport.h"
#include "SettingsEffectCharcoal.h"
#include "SettingsEffectCompose.h"
#include "SettingsEffectEyeExtending.h"
#include "SettingsEffectFaceDetection.h"
#include "SettingsEffectFacePackage.h"
#include "SettingsEffectFaceThinning.h"
#include "SettingsEffectGradient.h"
#include "SettingsEffectGradientPosterize.h"
#include "SettingsEffectGrayscale.h"
#include "SettingsEffectHistogram.h"
#include "SettingsEffectImageInpainter.h"
#include "SettingsEffectImplode.h"
#include "SettingsEffectInpaint.h"
#include "SettingsEffectPixelate.h"
#include "SettingsEffectReduceLocalLuma.h"
#include "SettingsEffectRemoveBackground.h"
#include "SettingsEffectReplaceChroma.h"
#include "SettingsEffectSegmentation.h"
#include "SettingsEffectSepia.h"
#include "SettingsEffectSketch.h"
#include "SettingsEffectSplitToning.h"
#include "SettingsEffectTexture.h"
#include "SettingsEffectTintTemperature.h"
#include "SettingsEffectVignette.h"
#include "SettingsEffectWhiteBalance.h"
#include "TileSettingsStub.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <typeinfo>

using namespace RecordTests;
using PhotoCore::SettingsEffectFacePackage;
using PhotoCore::TileSettingsStub;

namespace {

// Expected four-byte forms of the default colours; several change rows alter only the fourth byte,
// to 0xFE, to show that it is compared.
constexpr std::array<int, 4> kOpaqueBlack{0x00, 0x00, 0x00, 0xFF};
constexpr std::array<int, 4> kOpaqueWhite{0xFF, 0xFF, 0xFF, 0xFF};

// One row per record: its class id, its defaults, and a change of one compared member.
struct RecordCase
{
    std::string name;
    std::string classId;
    // Set by Row to the address of R::CLASS_ID, so the class-id test can check that GetClassId
    // returns that very constant rather than a copy.
    const std::string* classIdConstant = nullptr;
    Maker makeDefault;
    // Takes the base type so rows of different records share one struct; Row's wrapper casts the
    // record back to R.
    std::function<void(const Proc::Settings&)> expectDefaults;
    // Null for a record without compared members.
    std::function<void(Proc::Settings&)> change;
    // Copies the record with its copy constructor and its copy assignment.
    std::function<std::array<RecordPtr, 2>(const Proc::Settings&)> copies;
};

// Function pointers, so the captureless lambdas of the table convert directly and nullptr marks a
// record without a change.
template <class R>
RecordCase Row(std::string name, std::string classId, void (*expectDefaults)(const R&), void (*change)(R&))
{
    RecordCase row;
    row.name = std::move(name);
    row.classId = std::move(classId);
    row.classIdConstant = &R::CLASS_ID;
    row.makeDefault = Make<R>();
    row.expectDefaults = [expectDefaults](const Proc::Settings& record) {
        // The reference dynamic_cast throws std::bad_cast if a row's maker ever builds a different
        // type.
        expectDefaults(dynamic_cast<const R&>(record));
    };
    // With nullptr the change stays empty, which the clone and copy tests read as a record with no
    // compared members.
    if (change)
        row.change = [change](Proc::Settings& record) { change(dynamic_cast<R&>(record)); };
    // The assigned copy starts as a default R, so assignment must overwrite every compared member
    // of the changed source.
    row.copies = [](const Proc::Settings& record) {
        const R& source = dynamic_cast<const R&>(record);
        auto assigned = std::make_unique<R>();
        *assigned = source;
        // Copy-constructed first, copy-assigned second; both are checked the same way.
        return std::array<RecordPtr, 2>{std::make_unique<R>(source), std::move(assigned)};
    };
    return row;
}

std::vector<RecordCase> RecordCases()
{
    // Class ids are spelled out as literals, so a renamed constant fails the class-id test even if
    // every use moves with it.
    return {
        Row<Proc::SettingsEffectCompose>(
            "Compose", "EFFECT_COMPOSE",
            [](const Proc::SettingsEffectCompose& r) { EXPECT_EQ(r.GetOperator(), -1); },
            [](Proc::SettingsEffectCompose& r) { r.SetOperator(Proc::SettingsEffectCompose::ColorDodgeCompositeOp); }),
        Row<Proc::SettingsEffectCharcoal>(
            "Charcoal", "EFFECT_CHARCOAL",
            [](const Proc::SettingsEffectCharcoal& r) {
                EXPECT_EQ(r.GetRadius(), 0);
                EXPECT_EQ(r.GetSigma(), 0.5);
            },
            [](Proc::SettingsEffectCharcoal& r) { r.SetSigma(0.75); }),
        Row<Proc::SettingsEffectSketch>(
            "Sketch", "EFFECT_SKETCH",
            [](const Proc::SettingsEffectSketch& r) {
                // The sketch's nested records have their own defaults, different from those of
                // standalone nested records; the EXPECT_FALSE checks pin that difference.
                EXPECT_EQ(Bytes(r.GetColor()), kOpaqueBlack);
                EXPECT_EQ(r.GetNoise().GetStrength(), 100);
                EXPECT_EQ(r.GetNoise().GetMethod(), Proc::SettingsEffectNoiseVideo::Gaussian);
                EXPECT_TRUE(r.GetNoise()
                            == Proc::SettingsEffectNoiseVideo(100, Proc::SettingsEffectNoiseVideo::Gaussian));
                // The sketch's own motion, over the blur record's defaults for the rest.
                const Proc::SettingsEffectBlurRadial blurDefault;
                EXPECT_EQ(r.GetMotion().GetMode(), Proc::SettingsEffectBlurRadial::Linear);
                EXPECT_EQ(r.GetMotion().GetStrength(), 0.1);
                EXPECT_EQ(r.GetMotion().GetAngle(), 135.0);
                EXPECT_EQ(r.GetMotion().GetX(), blurDefault.GetX());
                EXPECT_EQ(r.GetMotion().GetY(), blurDefault.GetY());
                EXPECT_TRUE(r.GetMotion().GetTrace() == blurDefault.GetTrace());
                EXPECT_FALSE(r.GetMotion() == blurDefault);
                // Radius 3 and sigma 3.0, where a standalone charcoal record has radius 0 and
                // sigma 0.5, so the next check sees them differ.
                EXPECT_EQ(r.GetCharcoal().GetRadius(), 3);
                EXPECT_EQ(r.GetCharcoal().GetSigma(), 3.0);
                EXPECT_FALSE(r.GetCharcoal() == Proc::SettingsEffectCharcoal());
                // Operator 8 both as a number and as the enumerator, tying the stored integer to
                // ColorDodgeCompositeOp.
                EXPECT_EQ(r.GetCompose().GetOperator(), 8);
                EXPECT_EQ(r.GetCompose().GetOperator(), Proc::SettingsEffectCompose::ColorDodgeCompositeOp);
            },
            [](Proc::SettingsEffectSketch& r) {
                // Only the trace changes, so the trace must be part of the sketch's comparison
                // through its motion.
                Proc::SettingsEffectBlurRadial motion = r.GetMotion();
                motion.SetTrace({{1, 2}, {3, 4}});
                r.SetMotion(motion);
            }),
        Row<Proc::BaseSettingsModelFile>(
            "BaseModelFile", "BASE_MODELFILE",
            [](const Proc::BaseSettingsModelFile& r) { EXPECT_EQ(r.GetModelFileId(), 0); },
            [](Proc::BaseSettingsModelFile& r) { r.SetModelFileId(4); }),
        Row<Proc::BaseSettingsNeural>(
            "BaseNeural", "BASE_NEURAL",
            [](const Proc::BaseSettingsNeural& r) {
                // Neural defaults: three flags on and the fourth off; the change turns the fourth
                // on.
                EXPECT_EQ(r.GetModelFileId(), 0);
                EXPECT_EQ((std::array<bool, 4>{r.GetNeuralFlag1(), r.GetNeuralFlag2(), r.GetNeuralFlag3(),
                                               r.GetNeuralFlag4()}),
                          (std::array<bool, 4>{true, true, true, false}));
                EXPECT_EQ(r.GetNeuralValue(), 0);
            },
            [](Proc::BaseSettingsNeural& r) { r.SetNeuralFlag4(true); }),
        Row<Proc::SettingsEffectEyeExtending>(
            "EyeExtending", "EFFECT_EYE_EXTENDING",
            [](const Proc::SettingsEffectEyeExtending& r) {
                // Both eyes default to an empty contour and a pupil at (-1, -1).
                for (const Proc::FaceEye* eye : {&r.GetEyes().m_left, &r.GetEyes().m_right}) {
                    EXPECT_TRUE(eye->m_contour.m_contour.empty());
                    EXPECT_EQ(eye->m_pupil.m_point.m_x, -1);
                    EXPECT_EQ(eye->m_pupil.m_point.m_y, -1);
                }
                EXPECT_EQ(r.GetStrength(), 0.0);
            },
            [](Proc::SettingsEffectEyeExtending& r) {
                // A fresh FaceEyes, so only the left contour differs from the defaults.
                Proc::FaceEyes eyes;
                eyes.m_left.m_contour.m_contour = Points({{10, 20}, {12, 22}});
                r.SetEyes(eyes);
            }),
        Row<Proc::SettingsEffectFaceDetection>(
            "FaceDetection", "EFFECT_FACE_DETECTION",
            [](const Proc::SettingsEffectFaceDetection& r) {
                EXPECT_EQ(r.GetModelFileId(), 0);
                EXPECT_TRUE(r.GetFaces().empty());
            },
            [](Proc::SettingsEffectFaceDetection& r) { r.SetModelFileId(2); }),
        Row<SettingsEffectFacePackage>(
            "FacePackage", "SettingsEffectFacePackage",
            [](const SettingsEffectFacePackage& r) {
                // Index 0 and no items; the change adds one default-constructed FaceItem.
                EXPECT_EQ(r.GetCurrentFace(), 0u);
                EXPECT_TRUE(r.GetFaces().empty());
            },
            [](SettingsEffectFacePackage& r) { r.SetFaces(std::vector<SettingsEffectFacePackage::FaceItem>(1)); }),
        Row<Proc::SettingsEffectFaceThinning>(
            "FaceThinning", "EFFECT_FACE_THINNING",
            [](const Proc::SettingsEffectFaceThinning& r) {
                EXPECT_TRUE(r.GetFaceOutline().m_contour.empty());
                EXPECT_EQ(r.GetStrength(), 0.0);
            },
            [](Proc::SettingsEffectFaceThinning& r) { r.SetFaceOutline({Points({{1, 1}, {2, 3}, {5, 8}})}); }),
        Row<Proc::SettingsEffectGradient>(
            "Gradient", "EFFECT_GRADIENT",
            [](const Proc::SettingsEffectGradient& r) { EXPECT_TRUE(r.GetGradient().empty()); },
            [](Proc::SettingsEffectGradient& r) { r.SetGradient({{128, Proc::Color(1, 2, 3, 4)}}); }),
        Row<Proc::SettingsEffectGradientPosterize>(
            "GradientPosterize", "EFFECT_GRADIENT_POSTERIZE",
            [](const Proc::SettingsEffectGradientPosterize& r) { EXPECT_EQ(r.GetColorCount(), 0); },
            [](Proc::SettingsEffectGradientPosterize& r) { r.SetColorCount(4); }),
        Row<Proc::SettingsEffectGrayscale>(
            "Grayscale", "EFFECT_GRAYSCALE",
            [](const Proc::SettingsEffectGrayscale& r) { EXPECT_EQ(r.GetMethod(), 0); },
            [](Proc::SettingsEffectGrayscale& r) { r.SetMethod(Proc::SettingsEffectGrayscale::Average); }),
        Row<Proc::SettingsEffectHistogram>(
            "Histogram", "EFFECT_HISTOGRAM",
            [](const Proc::SettingsEffectHistogram& r) {
                EXPECT_EQ(r.GetWidth(), 256u);
                EXPECT_EQ(r.GetHeightLevel(), 50u);
                EXPECT_EQ(r.GetHeightScale(), 12u);
                EXPECT_EQ(r.GetSharpen(), -1);
                // Pixel format 2 must carry the name RGB24 in the pixel-format name table.
                EXPECT_EQ(r.GetPixFmt(), 2);
                EXPECT_EQ(PhotoCore::EnumToName(r.GetPixFmt()), "RGB24");
                // Flags default with all 64 bits set, read as -1 when signed; the change clears
                // the upper 32 bits.
                EXPECT_EQ(static_cast<std::int64_t>(r.GetFlags()), -1);
            },
            [](Proc::SettingsEffectHistogram& r) { r.SetFlags(0x00000000FFFFFFFFull); }),
        Row<Proc::SettingsEffectImageInpainter>(
            "ImageInpainter", "EFFECT_IMAGE_INPAINTER",
            [](const Proc::SettingsEffectImageInpainter& r) {
                EXPECT_EQ(r.GetModelFileId(), 0);
                EXPECT_EQ((std::array<bool, 4>{r.GetNeuralFlag1(), r.GetNeuralFlag2(), r.GetNeuralFlag3(),
                                               r.GetNeuralFlag4()}),
                          (std::array<bool, 4>{true, true, true, false}));
                // Shares the neural flag defaults but starts its neural value at 1; the change
                // sets it to 0, the base record's default.
                EXPECT_EQ(r.GetNeuralValue(), 1);
            },
            [](Proc::SettingsEffectImageInpainter& r) { r.SetNeuralValue(0); }),
        Row<Proc::SettingsEffectImplode>(
            "Implode", "EFFECT_IMPLODE",
            [](const Proc::SettingsEffectImplode& r) {
                EXPECT_EQ(r.GetStrength(), 0.0);
                // Mode starts at Shrink, the first enumerator; the change picks Expand.
                EXPECT_EQ(r.GetMode(), Proc::SettingsEffectImplode::Shrink);
            },
            [](Proc::SettingsEffectImplode& r) { r.SetMode(Proc::SettingsEffectImplode::Expand); }),
        Row<Proc::SettingsEffectInpaint>(
            "Inpaint", "EFFECT_INPAINT",
            [](const Proc::SettingsEffectInpaint& r) {
                // Lookup starts at 0.0 and the change sets 0.00002, just past the tolerance that
                // the equality table probes.
                EXPECT_EQ(r.GetLookupSize(), 0.0);
                EXPECT_EQ(r.GetPatchSize(), 11);
            },
            [](Proc::SettingsEffectInpaint& r) { r.SetLookupSize(0.00002); }),
        Row<Proc::SettingsEffectPixelate>(
            "Pixelate", "EFFECT_PIXELATE",
            [](const Proc::SettingsEffectPixelate& r) {
                EXPECT_EQ(r.GetStrength(), 0.0);
                // Scaling down defaults to bilinear and scaling up to point, so the two methods
                // are not interchangeable.
                EXPECT_EQ(r.GetMethodDownscale(), Proc::SettingsEffectPixelate::enBilinear);
                EXPECT_EQ(r.GetMethodUpscale(), Proc::SettingsEffectPixelate::enPoint);
            },
            [](Proc::SettingsEffectPixelate& r) { r.SetMethodUpscale(Proc::SettingsEffectPixelate::enLanczos); }),
        Row<Proc::SettingsEffectReduceLocalLuma>(
            "ReduceLocalLuma", "EFFECT_REDUCE_LOCAL_LUMA",
            [](const Proc::SettingsEffectReduceLocalLuma& r) {
                EXPECT_EQ((std::array<std::int32_t, 4>{r.GetX(), r.GetY(), r.GetWidth(), r.GetHeight()}),
                          (std::array<std::int32_t, 4>{0, 0, 0, 0}));
                // Strength starts at 1.0, not 0, which is why the default record is not empty in
                // the emptiness table.
                EXPECT_EQ(r.GetStrength(), 1.0);
            },
            [](Proc::SettingsEffectReduceLocalLuma& r) { r.SetHeight(-7); }),
        Row<Proc::SettingsEffectRemoveBackground>(
            "RemoveBackground", "EFFECT_REMOVE_BACKGROUND",
            [](const Proc::SettingsEffectRemoveBackground& r) {
                EXPECT_EQ((std::array<std::int32_t, 3>{r.GetSmooth(), r.GetMorph(), r.GetAdapt()}),
                          (std::array<std::int32_t, 3>{0, 0, 0}));
                // Position at the centre and scale 1 in both directions; the change doubles the x
                // scale.
                EXPECT_EQ((std::array<double, 4>{r.GetX(), r.GetY(), r.GetScaleX(), r.GetScaleY()}),
                          (std::array<double, 4>{0.5, 0.5, 1.0, 1.0}));
                EXPECT_EQ(r.GetBackgroundSettings().m_bgFileName, "");
                EXPECT_EQ(Bytes(r.GetBackgroundSettings().m_bgColor), kOpaqueBlack);
            },
            [](Proc::SettingsEffectRemoveBackground& r) { r.SetScaleX(2.0); }),
        Row<Proc::SettingsEffectReplaceChroma>(
            "ReplaceChroma", "EFFECT_REPLACE_CHROMA",
            [](const Proc::SettingsEffectReplaceChroma& r) {
                EXPECT_EQ(Bytes(r.GetReplaceColor()), kOpaqueWhite);
                EXPECT_EQ(Bytes(r.GetBaseColor()), kOpaqueBlack);
                // Strength and maximum value start at 255 and the minimum value at 0.
                EXPECT_EQ((std::array<int, 3>{r.GetStrength(), r.GetMaxValue(), r.GetMinValue()}),
                          (std::array<int, 3>{255, 255, 0}));
                // Not the reverse: the maximum threshold starts below the minimum.
                EXPECT_EQ(r.GetMaxThreshold(), 0.0);
                EXPECT_EQ(r.GetMinThreshold(), 1.0);
                // Base colour and luma keeping are on by default, luma correction off; the change
                // turns correction on.
                EXPECT_EQ((std::array<bool, 3>{r.GetUseBaseColor(), r.GetKeepLuma(), r.GetCorrectLuma()}),
                          (std::array<bool, 3>{true, true, false}));
                EXPECT_EQ(r.GetX(), 0);
                EXPECT_EQ(r.GetY(), 0);
            },
            [](Proc::SettingsEffectReplaceChroma& r) { r.SetCorrectLuma(true); }),
        Row<Proc::SettingsEffectSegmentation>(
            "Segmentation", "EFFECT_SEGMENTATION",
            [](const Proc::SettingsEffectSegmentation& r) {
                EXPECT_EQ(r.GetModelFileId(), 0);
                // The algorithm starts at GridGraph (2), not the first enumerator, Auto.
                EXPECT_EQ(r.GetAlgorithm(), Proc::SettingsEffectSegmentation::GridGraph);
                EXPECT_EQ((std::array<std::int32_t, 4>{r.GetForeground(), r.GetBackground(), r.GetAlpha(),
                                                       r.GetSmooth()}),
                          (std::array<std::int32_t, 4>{255, 0, 255, 0}));
                EXPECT_EQ((std::array<bool, 3>{r.GetKeepSelection(), r.GetShowProgress(), r.GetDemoMode()}),
                          (std::array<bool, 3>{false, true, false}));
                // The demo colour starts green, but equality ignores it, so the change uses keep
                // selection instead.
                EXPECT_EQ(Bytes(r.GetDemoColor()), (std::array<int, 4>{0x00, 0xFF, 0x00, 0xFF}));
            },
            [](Proc::SettingsEffectSegmentation& r) { r.SetKeepSelection(true); }),
        Row<Proc::SettingsEffectSepia>(
            "Sepia", "EFFECT_SEPIA", [](const Proc::SettingsEffectSepia& r) { EXPECT_EQ(r.GetThreshold(), 0.0); },
            [](Proc::SettingsEffectSepia& r) { r.SetThreshold(0.25); }),
        Row<Proc::SettingsEffectSplitToning>(
            "SplitToning", "EFFECT_SPLIT_TONING",
            [](const Proc::SettingsEffectSplitToning& r) {
                // First colour opaque black, second opaque white; the change alters only the
                // second colour's fourth byte.
                EXPECT_EQ(Bytes(r.GetColorFirst()), kOpaqueBlack);
                EXPECT_EQ(Bytes(r.GetColorSecond()), kOpaqueWhite);
            },
            [](Proc::SettingsEffectSplitToning& r) { r.SetColorSecond(Proc::Color(0xFF, 0xFF, 0xFF, 0xFE)); }),
        Row<Proc::SettingsEffectTexture>(
            "Texture", "EFFECT_TEXTURE",
            [](const Proc::SettingsEffectTexture& r) {
                // Nested flip and transpose start at their own records' defaults, unlike the
                // sketch's nested records.
                EXPECT_EQ(r.GetResizeMode(), Proc::SettingsEffectTexture::Scale);
                EXPECT_EQ(r.GetAlpha(), 0.0);
                EXPECT_TRUE(r.GetFlip() == Proc::SettingsEffectFlip());
                EXPECT_TRUE(r.GetTranspose() == Proc::SettingsEffectTranspose());
                EXPECT_EQ(r.GetX(), 0.5);
                EXPECT_EQ(r.GetY(), 0.5);
                EXPECT_FALSE(r.GetIsPreview());
                EXPECT_EQ(r.GetTexture(), "");
            },
            [](Proc::SettingsEffectTexture& r) { r.SetTexture("canvas.png"); }),
        Row<TileSettingsStub>(
            "TileStub", "effectSettingsTileStub", [](const TileSettingsStub&) {}, nullptr),
        Row<Proc::SettingsEffectTintTemperature>(
            "TintTemperature", "EFFECT_TINT_TEMPERATURE",
            [](const Proc::SettingsEffectTintTemperature& r) {
                // Tint and temperature both start at 0; a negative temperature is a valid change.
                EXPECT_EQ(r.GetTint(), 0);
                EXPECT_EQ(r.GetTemperature(), 0);
            },
            [](Proc::SettingsEffectTintTemperature& r) { r.SetTemperature(-3); }),
        Row<Proc::SettingsEffectVignette>(
            "Vignette", "EFFECT_VIGNETTE",
            [](const Proc::SettingsEffectVignette& r) {
                // The vignette's mask is a default shape mask with foreground and background
                // swapped to 0 and 255.
                Proc::SettingsEffectShapeMask expected;
                expected.SetForeground(0);
                expected.SetBackground(255);
                EXPECT_TRUE(r.GetAlpha() == expected);
                EXPECT_EQ(Bytes(r.GetColor()), kOpaqueBlack);
            },
            [](Proc::SettingsEffectVignette& r) {
                // Copy, edit and set back, so the rotation angle must be compared through the
                // vignette.
                Proc::SettingsEffectShapeMask alpha = r.GetAlpha();
                alpha.SetRotationAngle(30.0);
                r.SetAlpha(alpha);
            }),
        Row<Proc::SettingsEffectWhiteBalance>(
            "WhiteBalance", "EFFECT_WHITE_BALANCE_PHOTO",
            [](const Proc::SettingsEffectWhiteBalance& r) { EXPECT_EQ(Bytes(r.GetColor()), kOpaqueBlack); },
            [](Proc::SettingsEffectWhiteBalance& r) { r.SetColor(Proc::Color(0, 0, 0, 0xFE)); }),
    };
}

class RecordTable : public testing::TestWithParam<RecordCase>
{
};

TEST_P(RecordTable, ClassIdIsTheLiteralConstant)
{
    const RecordPtr record = GetParam().makeDefault();
    // Compares the text with the row's literal, separately from the address check below.
    EXPECT_EQ(record->GetClassId(), GetParam().classId);
    // One constant per class, shared with the effect class over the record.
    EXPECT_EQ(&record->GetClassId(), GetParam().classIdConstant);
}

TEST_P(RecordTable, DefaultsFollowTheTable)
{
    // Runs the typed check on a fresh default record; the row's lambda casts it back to R.
    GetParam().expectDefaults(*GetParam().makeDefault());
}

TEST_P(RecordTable, CloneIsEqualAndIndependent)
{
    const RecordCase& row = GetParam();
    const RecordPtr original = row.makeDefault();
    // The caller owns what Clone returns, so RecordPtr takes it over here.
    const RecordPtr clone(original->Clone());
    ASSERT_NE(clone, nullptr);
    // Clone must keep the full dynamic type rather than build a base record.
    EXPECT_EQ(DynamicType(clone), DynamicType(original));
    EXPECT_TRUE(clone->IsEqualTo(*original));
    // Records without a change stop after the plain equality check.
    if (!row.change)
        return;

    // Changing the original after cloning shows whether the clone shares any state with it.
    row.change(*original);
    EXPECT_FALSE(original->IsEqualTo(*clone)) << "the change must be one that equality sees";
    // Still equal to a fresh default, so the original's change did not reach the clone.
    EXPECT_TRUE(clone->IsEqualTo(*row.makeDefault())) << "the clone followed its source";

    // A clone taken after the change must carry it; both directions run, since each side's
    // IsEqualTo is its own code.
    const RecordPtr changedClone(original->Clone());
    EXPECT_TRUE(changedClone->IsEqualTo(*original));
    EXPECT_TRUE(original->IsEqualTo(*changedClone));
}

TEST_P(RecordTable, CopiesAreEqualToTheirSource)
{
    const RecordCase& row = GetParam();
    const RecordPtr source = row.makeDefault();
    // Copies are taken from a changed record, so a copy that leaves a member at its default is
    // caught by the inequality check below.
    if (row.change)
        row.change(*source);
    for (const RecordPtr& copy : row.copies(*source)) {
        EXPECT_TRUE(copy->IsEqualTo(*source));
        if (row.change) {
            EXPECT_FALSE(copy->IsEqualTo(*row.makeDefault()));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Records, RecordTable, testing::ValuesIn(RecordCases()), CaseName<RecordCase>);

// IsEmpty of defaults and of changed records. No answer given: the record keeps the base's.
struct EmptyCase
{
    std::string name;
    Maker make;
    std::optional<bool> empty;
};

template <class R>
EmptyCase EmptyRow(std::string name, std::optional<bool> empty, std::function<void(R&)> setup = {})
{
    // Without a setup the row tests the record at its defaults.
    return {std::move(name), Make<R>(std::move(setup)), empty};
}

std::vector<EmptyCase> EmptyCases()
{
    using namespace Proc;
    // Quiet NaN, used by rows showing that NaN makes pixelate, sepia and a named texture
    // non-empty.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // White balance is empty for default black and for 0x80 grey even with a zero fourth byte, but
    // not when the first or third byte differs. Pixelate is empty below 0.00001 strength,
    // negatives included, but not at 0.00001. Sepia and face thinning treat -0.0 as zero.
    // Model-file and neural records are never empty. Charcoal looks at radius, not sigma; implode
    // at strength, not mode; tint and temperature each count alone; a face package is empty with
    // no items whatever its index.
    return {
        EmptyRow<SettingsEffectWhiteBalance>("WhiteBalanceDefaultBlackIsGrey", true),
        EmptyRow<SettingsEffectWhiteBalance>("WhiteBalanceGreyWithClearAlpha", true,
                                          [](auto& r) { r.SetColor(Color(0x80, 0x80, 0x80, 0x00)); }),
        EmptyRow<SettingsEffectWhiteBalance>("WhiteBalanceThirdByteDiffers", false,
                                          [](auto& r) { r.SetColor(Color(0x80, 0x80, 0x81, 0xFF)); }),
        EmptyRow<SettingsEffectWhiteBalance>("WhiteBalanceFirstByteDiffers", false,
                                          [](auto& r) { r.SetColor(Color(0x81, 0x80, 0x80, 0xFF)); }),
        EmptyRow<SettingsEffectTexture>("TextureWithoutName", true, [](auto& r) { r.SetAlpha(0.5); }),
        EmptyRow<SettingsEffectTexture>("TextureNamedAndVisible", false,
                                     [](auto& r) {
                                         // A texture is non-empty only with a name and an alpha
                                         // that is not zero; without a name an alpha of 0.5 is
                                         // still empty, while a NaN alpha counts as visible.
                                         r.SetTexture("paper");
                                         r.SetAlpha(0.5);
                                     }),
        EmptyRow<SettingsEffectTexture>("TextureNamedButTransparent", true, [](auto& r) { r.SetTexture("paper"); }),
        EmptyRow<SettingsEffectTexture>("TextureNamedNanAlpha", false,
                                     [nan](auto& r) {
                                         r.SetTexture("paper");
                                         r.SetAlpha(nan);
                                     }),
        EmptyRow<SettingsEffectPixelate>("PixelateDefault", true),
        EmptyRow<SettingsEffectPixelate>("PixelateJustBelowTolerance", true, [](auto& r) { r.SetStrength(0.000009); }),
        EmptyRow<SettingsEffectPixelate>("PixelateAtTolerance", false, [](auto& r) { r.SetStrength(0.00001); }),
        EmptyRow<SettingsEffectPixelate>("PixelateNegative", true, [](auto& r) { r.SetStrength(-1.0); }),
        EmptyRow<SettingsEffectPixelate>("PixelateNan", false, [nan](auto& r) { r.SetStrength(nan); }),
        EmptyRow<SettingsEffectEyeExtending>("EyeExtendingDefault", true, [](auto& r) { r.SetStrength(0.5); }),
        EmptyRow<SettingsEffectEyeExtending>("EyeExtendingLeftContourOnly", true,
                                          [](auto& r) {
                                              // One eye's contour is not enough even with strength
                                              // 0.5, while both contours make the record non-empty
                                              // even at zero strength.
                                              FaceEyes eyes;
                                              eyes.m_left.m_contour.m_contour = Points({{1, 1}});
                                              r.SetEyes(eyes);
                                              r.SetStrength(0.5);
                                          }),
        EmptyRow<SettingsEffectEyeExtending>("EyeExtendingRightContourOnly", true,
                                          [](auto& r) {
                                              FaceEyes eyes;
                                              eyes.m_right.m_contour.m_contour = Points({{1, 1}});
                                              r.SetEyes(eyes);
                                          }),
        EmptyRow<SettingsEffectEyeExtending>("EyeExtendingBothContoursZeroStrength", false,
                                          [](auto& r) {
                                              FaceEyes eyes;
                                              eyes.m_left.m_contour.m_contour = Points({{1, 1}});
                                              eyes.m_right.m_contour.m_contour = Points({{9, 1}});
                                              r.SetEyes(eyes);
                                          }),
        EmptyRow<SettingsEffectFaceThinning>("FaceThinningOutlineWithoutStrength", true,
                                          [](auto& r) { r.SetFaceOutline({Points({{1, 1}, {2, 2}, {3, 3}})}); }),
        EmptyRow<SettingsEffectFaceThinning>("FaceThinningStrengthWithoutOutline", false,
                                          [](auto& r) { r.SetStrength(0.3); }),
        EmptyRow<SettingsEffectFaceThinning>("FaceThinningNegativeZero", true, [](auto& r) { r.SetStrength(-0.0); }),
        EmptyRow<SettingsEffectFaceDetection>("FaceDetectionNever", false),
        EmptyRow<SettingsEffectSegmentation>("SegmentationNever", false),
        EmptyRow<SettingsEffectImageInpainter>("ImageInpainterNever", false),
        EmptyRow<BaseSettingsModelFile>("ModelFileBaseNever", false),
        EmptyRow<BaseSettingsNeural>("NeuralBaseNever", false),
        EmptyRow<SettingsEffectGrayscale>("GrayscaleDefault", true),
        EmptyRow<SettingsEffectGrayscale>("GrayscaleAverage", false,
                                       [](auto& r) { r.SetMethod(SettingsEffectGrayscale::Average); }),
        EmptyRow<SettingsEffectGradient>("GradientWithoutStops", true),
        EmptyRow<SettingsEffectGradient>("GradientOneStop", false, [](auto& r) { r.SetGradient({{0, Color()}}); }),
        EmptyRow<SettingsEffectGradientPosterize>("GradientPosterizeNoColours", true),
        EmptyRow<SettingsEffectGradientPosterize>("GradientPosterizeFourColours", false,
                                               [](auto& r) { r.SetColorCount(4); }),
        EmptyRow<SettingsEffectImplode>("ImplodeDefault", true,
                                     [](auto& r) { r.SetMode(SettingsEffectImplode::Expand); }),
        EmptyRow<SettingsEffectImplode>("ImplodeStrength", false, [](auto& r) { r.SetStrength(0.5); }),
        EmptyRow<SettingsEffectReduceLocalLuma>("ReduceLocalLumaDefaultStrength", false),
        EmptyRow<SettingsEffectReduceLocalLuma>("ReduceLocalLumaZeroStrength", true,
                                             [](auto& r) {
                                                 // Width 100 with zero strength is empty, while the
                                                 // default strength 1.0 with a zero rectangle is not,
                                                 // so in these rows strength decides.
                                                 r.SetWidth(100);
                                                 r.SetStrength(0.0);
                                             }),
        EmptyRow<SettingsEffectReplaceChroma>("ReplaceChromaDefault", false),
        EmptyRow<SettingsEffectReplaceChroma>("ReplaceChromaZeroStrength", true, [](auto& r) { r.SetStrength(0); }),
        EmptyRow<SettingsEffectSepia>("SepiaDefault", true),
        EmptyRow<SettingsEffectSepia>("SepiaNegativeZero", true, [](auto& r) { r.SetThreshold(-0.0); }),
        EmptyRow<SettingsEffectSepia>("SepiaThreshold", false, [](auto& r) { r.SetThreshold(0.5); }),
        EmptyRow<SettingsEffectSepia>("SepiaNan", false, [nan](auto& r) { r.SetThreshold(nan); }),
        EmptyRow<SettingsEffectTintTemperature>("TintTemperatureDefault", true),
        EmptyRow<SettingsEffectTintTemperature>("TintOnly", false, [](auto& r) { r.SetTint(5); }),
        EmptyRow<SettingsEffectTintTemperature>("TemperatureOnly", false, [](auto& r) { r.SetTemperature(-5); }),
        EmptyRow<SettingsEffectVignette>("VignetteDefaultShape", false),
        EmptyRow<SettingsEffectVignette>("VignetteUniformMask", true,
                                      [](auto& r) {
                                          // Raising the foreground to the background's 255 gives a
                                          // uniform mask, which makes the vignette empty; the
                                          // default 0 against 255 does not.
                                          SettingsEffectShapeMask alpha = r.GetAlpha();
                                          alpha.SetForeground(255);
                                          r.SetAlpha(alpha);
                                      }),
        EmptyRow<SettingsEffectCharcoal>("CharcoalZeroRadius", true, [](auto& r) { r.SetSigma(2.0); }),
        EmptyRow<SettingsEffectCharcoal>("CharcoalRadius", false, [](auto& r) { r.SetRadius(3); }),
        EmptyRow<SettingsEffectFacePackage>("FacePackageNoItems", true),
        EmptyRow<SettingsEffectFacePackage>("FacePackageIndexWithoutItems", true, [](auto& r) { r.SetCurrentFace(3); }),
        EmptyRow<SettingsEffectFacePackage>(
            "FacePackageOneItem", false,
            [](auto& r) { r.SetFaces(std::vector<SettingsEffectFacePackage::FaceItem>(1)); }),
        EmptyRow<SettingsEffectCompose>("ComposeKeepsBase", std::nullopt),
        EmptyRow<SettingsEffectHistogram>("HistogramKeepsBase", std::nullopt, [](auto& r) { r.SetFlags(0); }),
        EmptyRow<SettingsEffectInpaint>("InpaintKeepsBase", std::nullopt),
        EmptyRow<SettingsEffectRemoveBackground>("RemoveBackgroundKeepsBase", std::nullopt),
        EmptyRow<SettingsEffectSketch>("SketchKeepsBase", std::nullopt),
        EmptyRow<SettingsEffectSplitToning>("SplitToningKeepsBase", std::nullopt),
        EmptyRow<TileSettingsStub>("TileStubKeepsBase", std::nullopt),
    };
}

class RecordEmptiness : public testing::TestWithParam<EmptyCase>
{
};

TEST_P(RecordEmptiness, AnswersAsTheRecordDefinesIt)
{
    // value_or always evaluates its argument, so the base IsEmpty runs for every row, but its
    // answer is used only for rows without one.
    const RecordPtr record = GetParam().make();
    // The qualified call skips the override and asks the base directly.
    const bool expected = GetParam().empty.value_or(record->Proc::Settings::IsEmpty());
    EXPECT_EQ(record->IsEmpty(), expected);
}

INSTANTIATE_TEST_SUITE_P(Records, RecordEmptiness, testing::ValuesIn(EmptyCases()), CaseName<EmptyCase>);

// Records have no move operations: moving one copies it, so the source keeps its values,
// also the ones that equality does not look at.
template <class R, class Get>
void ExpectMoveKeepsSource(const R& filled, Get get)
{
    // A copy of filled, so the caller's record stays unchanged as the reference for every check.
    R source = filled;
    // get may read members that equality skips, such as detected faces and background settings, so
    // a member emptied by the move would still show.
    R constructed(std::move(source));
    // The source must still hold its values after the move construction.
    EXPECT_TRUE(get(source) == get(filled));
    EXPECT_TRUE(get(constructed) == get(filled));

    R assigned;
    // The same source is moved a second time, now by assignment, and must again keep its values.
    assigned = std::move(source);
    EXPECT_TRUE(get(source) == get(filled));
    EXPECT_TRUE(get(assigned) == get(filled));
}

TEST(RecordMove, SourceKeepsItsValues)
{
    struct Case
    {
        const char* name;
        std::function<void()> check;
    };
    // Each case fills a string or list member, including ones outside equality, and reads it back
    // through the given getter.
    const Case cases[] = {
        {"texture_name",
         [] {
             Proc::SettingsEffectTexture r;
             r.SetTexture("canvas.png");
             ExpectMoveKeepsSource(r, [](const auto& x) { return x.GetTexture(); });
         }},
        {"gradient_stops",
         [] {
             Proc::SettingsEffectGradient r;
             r.SetGradient({{3, Proc::Color(1, 2, 3, 4)}, {250, Proc::Color(5, 6, 7, 8)}});
             ExpectMoveKeepsSource(r, [](const auto& x) { return x.GetGradient(); });
         }},
        {"remove_background_file_name",
         [] {
             Proc::SettingsEffectRemoveBackground r;
             r.SetBackgroundSettings({"backdrop.jpg", Proc::Color(9, 9, 9, 9)});
             ExpectMoveKeepsSource(r, [](const auto& x) { return x.GetBackgroundSettings(); });
         }},
        {"face_detection_faces",
         [] {
             Proc::SettingsEffectFaceDetection r;
             Proc::Face face;
             face.m_mouth.m_outer.m_contour = Points({{4, 5}});
             r.SetFaces({face, face});
             ExpectMoveKeepsSource(r, [](const auto& x) { return x.GetFaces(); });
         }},
        {"eye_extending_contours",
         [] {
             Proc::FaceEyes eyes;
             eyes.m_right.m_contour.m_contour = Points({{7, 7}, {8, 8}});
             Proc::SettingsEffectEyeExtending r(eyes);
             ExpectMoveKeepsSource(r, [](const auto& x) { return x.GetEyes(); });
         }},
        {"face_thinning_outline",
         [] {
             Proc::SettingsEffectFaceThinning r(Proc::FaceOutline{Points({{1, 2}, {3, 4}})});
             ExpectMoveKeepsSource(r, [](const auto& x) { return x.GetFaceOutline(); });
         }},
        {"sketch_motion_trace",
         [] {
             Proc::SettingsEffectSketch r;
             Proc::SettingsEffectBlurRadial motion = r.GetMotion();
             motion.SetTrace({{1, 1}, {2, 2}});
             r.SetMotion(motion);
             ExpectMoveKeepsSource(r, [](const auto& x) { return x.GetMotion().GetTrace(); });
         }},
    };
    // SCOPED_TRACE names the failing case, since all of them share one test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check();
    }
}

TEST(RecordConstruction, ValueConstructorsSetTheirMembersAndDefaultTheRest)
{
    // Value constructors set the members passed, and the members not passed keep the defaults from
    // the table.
    const Proc::SettingsEffectImplode implode(0.5, Proc::SettingsEffectImplode::Expand);
    EXPECT_EQ(implode.GetStrength(), 0.5);
    EXPECT_EQ(implode.GetMode(), Proc::SettingsEffectImplode::Expand);

    const Proc::SettingsEffectReduceLocalLuma luma(1, 2, 3, 4, 0.25);
    EXPECT_EQ((std::array<double, 5>{double(luma.GetX()), double(luma.GetY()), double(luma.GetWidth()),
                                     double(luma.GetHeight()), luma.GetStrength()}),
              (std::array<double, 5>{1, 2, 3, 4, 0.25}));

    // The two-colour constructor sets the replace colour and then the base colour; comparing with
    // a default record given the same two colours shows everything else stayed at its defaults.
    const Proc::SettingsEffectReplaceChroma chroma(Proc::Color(1, 2, 3, 4), Proc::Color(5, 6, 7, 8));
    Proc::SettingsEffectReplaceChroma expected;
    expected.SetReplaceColor(Proc::Color(1, 2, 3, 4));
    expected.SetBaseColor(Proc::Color(5, 6, 7, 8));
    EXPECT_TRUE(chroma == expected);

    Proc::FaceEyes eyes;
    eyes.m_left.m_pupil.m_point = {3, 4};
    const Proc::SettingsEffectEyeExtending eyeExtending(eyes);
    EXPECT_TRUE(eyeExtending.GetEyes() == eyes);
    // Strength is not passed, so it keeps its 0.0 default.
    EXPECT_EQ(eyeExtending.GetStrength(), 0.0);

    const Proc::SettingsEffectGrayscale grayscale(Proc::SettingsEffectGrayscale::Rec709Luma);
    EXPECT_EQ(grayscale.GetMethod(), Proc::SettingsEffectGrayscale::Rec709Luma);
    // Operator 67 read back as a number, so the value constructor stores the enumerator unchanged.
    EXPECT_EQ(Proc::SettingsEffectCompose(Proc::SettingsEffectCompose::HardMixCompositeOp).GetOperator(), 67);
}

TEST(StandInTranspose, AngleStaysWithinQuarterTurns)
{
    struct Case
    {
        const char* name;
        std::int32_t set;
        int quarterTurnsAdded;
        Proc::SettingsEffectTranspose::Angle expected;
    };
    // SetAngle keeps the sign-keeping remainder by four turns: 5 reads back as Angle_90, 4 as
    // NoRotation, and -5 as -1. AddAngle90 then brings the angle into the named range: after 3 it
    // wraps to NoRotation, and from -3, -2 and -1 one quarter turn lands on Angle_180, Angle_270
    // and NoRotation.
    const Case cases[] = {
        {"five_quarter_turns_are_one", 5, 0, Proc::SettingsEffectTranspose::Angle_90},
        {"full_turn_is_none", 4, 0, Proc::SettingsEffectTranspose::NoRotation},
        {"quarter_turn_after_270_wraps", 3, 1, Proc::SettingsEffectTranspose::NoRotation},
        {"two_quarter_turns", 1, 2, Proc::SettingsEffectTranspose::Angle_270},
        {"negative_angle_keeps_its_sign", -5, 0, static_cast<Proc::SettingsEffectTranspose::Angle>(-1)},
        {"quarter_turn_after_minus_one_is_none", -1, 1, Proc::SettingsEffectTranspose::NoRotation},
        {"quarter_turn_after_minus_three_lands_on_180", -3, 1, Proc::SettingsEffectTranspose::Angle_180},
        {"quarter_turn_after_minus_two_lands_on_270", -2, 1, Proc::SettingsEffectTranspose::Angle_270},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Proc::SettingsEffectTranspose transpose;
        // The cast from an integer lets negative and out-of-range angles reach SetAngle.
        transpose.SetAngle(static_cast<Proc::SettingsEffectTranspose::Angle>(c.set));
        for (int i = 0; i < c.quarterTurnsAdded; ++i)
            transpose.AddAngle90();
        // Read back after any quarter turns, so the result shows both SetAngle's remainder and
        // AddAngle90's wrap.
        EXPECT_EQ(transpose.GetAngle(), c.expected);
    }
}

} // namespace
