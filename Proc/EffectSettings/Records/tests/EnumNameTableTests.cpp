// Every row of every enumeration name table of the library, against the names as stored in
// saved documents: a misspelt name makes stored values load as the fallback.

#include "EnumNames.h"
#include "HelperSettings.h"
#include "NameTableCheck.h"
#include "PixFmtNames.h"
#include "SettingsEffectCompose.h"
#include "SettingsEffectGrayscale.h"
#include "SettingsEffectImplode.h"
#include "SettingsEffectMaskBlender.h"
#include "SettingsEffectPixelate.h"
#include "SettingsEffectSegmentation.h"
#include "SettingsEffectTexture.h"
#include "ShapeMaskFields.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>
#include <utility>

namespace {

using namespace Proc;

using TestNames::ExpectNameTable;

// Seven rows, each stored name spelled exactly as its enumerator, Invalid included; the
// enumeration comes from PhotoCore::HelperSettings.
TEST(EnumNameTable, HelperApplySetting)
{
    using H = PhotoCore::HelperSettings;
    ExpectNameTable<H::ApplySetting>({{H::Invalid, "Invalid"},
                                  {H::ApplyToMaskOnly, "ApplyToMaskOnly"},
                                  {H::ApplyWithMask, "ApplyWithMask"},
                                  {H::ApplyAndSetMask, "ApplyAndSetMask"},
                                  {H::ApplyStop, "ApplyStop"},
                                  {H::ApplyToAlpha, "ApplyToAlpha"},
                                  {H::ApplyAndAddToUndo, "ApplyAndAddToUndo"}});
}

// The blender's enumeration lives in namespace PhotoCore, unlike most records here, which are
// reached through using namespace Proc.
TEST(EnumNameTable, MaskBlenderSizeOptimization)
{
    using M = PhotoCore::SettingsEffectMaskBlender;
    ExpectNameTable<M::SizeOptimization>({{M::None, "None"}, {M::Foreground, "Foreground"}, {M::Background, "Background"}});
}

TEST(EnumNameTable, ShapeMask)
{
    using S = SettingsEffectShapeMask;
    // Two enumerations of the shape mask are checked in one test, so a failure in either marks the
    // whole test failed.
    ExpectNameTable<S::Shape>(
        {{S::Circle, "Circle"}, {S::Ellipse, "Ellipse"}, {S::Square, "Square"}, {S::Rectangle, "Rectangle"}});
    ExpectNameTable<S::ThresholdMode>({{S::ShapeSizeBased, "ShapeSizeBased"}, {S::FrameSizeBased, "FrameSizeBased"}});
}

TEST(EnumNameTable, PixelFormat)
{
    // Stored names drop the PIX_FMT_ prefix and keep the rest's case, except PIX_FMT_NONE, which
    // becomes None; a name that would start with a digit gets an underscore, so PIX_FMT_0RGB is
    // stored as _0RGB and PIX_FMT_0BGR as _0BGR.
    ExpectNameTable<PixFmt>({{PIX_FMT_NONE, "None"},         {PIX_FMT_YUV420P, "YUV420P"},   {PIX_FMT_RGB24, "RGB24"},
                         {PIX_FMT_BGR24, "BGR24"},       {PIX_FMT_YUV422P, "YUV422P"},   {PIX_FMT_YUV444P, "YUV444P"},
                         {PIX_FMT_YUV410P, "YUV410P"},   {PIX_FMT_YUV411P, "YUV411P"},   {PIX_FMT_GRAY8, "GRAY8"},
                         {PIX_FMT_PAL8, "PAL8"},         {PIX_FMT_YUVJ420P, "YUVJ420P"}, {PIX_FMT_YUVJ422P, "YUVJ422P"},
                         {PIX_FMT_YUVJ444P, "YUVJ444P"}, {PIX_FMT_NV12, "NV12"},         {PIX_FMT_NV21, "NV21"},
                         {PIX_FMT_ARGB, "ARGB"},         {PIX_FMT_RGBA, "RGBA"},         {PIX_FMT_ABGR, "ABGR"},
                         {PIX_FMT_BGRA, "BGRA"},         {PIX_FMT_YUV440P, "YUV440P"},   {PIX_FMT_YUVJ440P, "YUVJ440P"},
                         {PIX_FMT_YUVA420P, "YUVA420P"}, {PIX_FMT_0RGB, "_0RGB"},        {PIX_FMT_RGB0, "RGB0"},
                         {PIX_FMT_0BGR, "_0BGR"},        {PIX_FMT_BGR0, "BGR0"},         {PIX_FMT_YUVA444P, "YUVA444P"},
                         {PIX_FMT_YUVA422P, "YUVA422P"}, {PIX_FMT_YUVJ411P, "YUVJ411P"}, {PIX_FMT_GBRP, "GBRP"},
                         {PIX_FMT_GBRAP, "GBRAP"},       {PIX_FMT_CUDA, "CUDA"},         {PIX_FMT_BGR565BE, "BGR565BE"},
                         {PIX_FMT_BGR565LE, "BGR565LE"}});
}

TEST(EnumNameTable, GrayscaleMethod)
{
    using G = SettingsEffectGrayscale;
    // Ten rows, starting with Empty; each stored name matches its enumerator.
    ExpectNameTable<G::Method>({{G::Empty, "Empty"},
                            {G::Average, "Average"},
                            {G::Brightness, "Brightness"},
                            {G::Lightness, "Lightness"},
                            {G::MeanSquare, "MeanSquare"},
                            {G::MeanRootSquare, "MeanRootSquare"},
                            {G::Rec601Luma, "Rec601Luma"},
                            {G::Rec601Luminance, "Rec601Luminance"},
                            {G::Rec709Luma, "Rec709Luma"},
                            {G::Rec709Luminance, "Rec709Luminance"}});
}

TEST(EnumNameTable, ImplodeMode)
{
    ExpectNameTable<SettingsEffectImplode::Mode>({{SettingsEffectImplode::Shrink, "Shrink"},
                                              {SettingsEffectImplode::Expand, "Expand"}});
}

TEST(EnumNameTable, PixelateScaleMethod)
{
    using P = SettingsEffectPixelate;
    // Unlike the pixel formats, these stored names keep the en prefix of their enumerators, so
    // enBicubic is stored as enBicubic, not Bicubic.
    ExpectNameTable<P::ScaleMethod>({{P::enFastBilinear, "enFastBilinear"},
                                 {P::enBilinear, "enBilinear"},
                                 {P::enBicubic, "enBicubic"},
                                 {P::enX, "enX"},
                                 {P::enPoint, "enPoint"},
                                 {P::enArea, "enArea"},
                                 {P::enBicublin, "enBicublin"},
                                 {P::enGauss, "enGauss"},
                                 {P::enSinc, "enSinc"},
                                 {P::enLanczos, "enLanczos"},
                                 {P::enSpline, "enSpline"}});
}

TEST(EnumNameTable, SegmentationAlgorithm)
{
    using S = SettingsEffectSegmentation;
    // The same four pairs as the kTable in the segmentation header; a change in either must be
    // made in both.
    ExpectNameTable<S::SegmentationAlgorithm>(
        {{S::Auto, "Auto"}, {S::GrabCut, "GrabCut"}, {S::GridGraph, "GridGraph"}, {S::Watershed, "Watershed"}});
}

TEST(EnumNameTable, TextureResizeMode)
{
    // Scale is also that table's fallback, so a misspelt Tile row would make stored Tile values
    // read as Scale.
    ExpectNameTable<SettingsEffectTexture::ResizeMode>({{SettingsEffectTexture::Scale, "Scale"},
                                                    {SettingsEffectTexture::Tile, "Tile"}});
}

// Checks the compose operator table by position rather than by listed enumerator: the names must
// appear in value order, so inserting a name anywhere but the end shifts every later value.
TEST(EnumNameTable, ComposeOperator)
{
    // Stored values run from -1 upwards in this order.
    constexpr std::string_view kNames[] = {
        "UndefinedCompositeOp",   "NoCompositeOp",          "ModulusAddCompositeOp",    "AtopCompositeOp",
        "BlendCompositeOp",       "BumpmapCompositeOp",     "ChangeMaskCompositeOp",    "ClearCompositeOp",
        "ColorBurnCompositeOp",   "ColorDodgeCompositeOp",  "ColorizeCompositeOp",      "CopyBlackCompositeOp",
        "CopyBlueCompositeOp",    "CopyCompositeOp",        "CopyCyanCompositeOp",      "CopyGreenCompositeOp",
        "CopyMagentaCompositeOp", "CopyOpacityCompositeOp", "CopyRedCompositeOp",       "CopyYellowCompositeOp",
        "DarkenCompositeOp",      "DstAtopCompositeOp",     "DstCompositeOp",           "DstInCompositeOp",
        "DstOutCompositeOp",      "DstOverCompositeOp",     "DifferenceCompositeOp",    "DisplaceCompositeOp",
        "DissolveCompositeOp",    "ExclusionCompositeOp",   "HardLightCompositeOp",     "HueCompositeOp",
        "InCompositeOp",          "LightenCompositeOp",     "LinearLightCompositeOp",   "LuminizeCompositeOp",
        "MinusDstCompositeOp",    "ModulateCompositeOp",    "MultiplyCompositeOp",      "OutCompositeOp",
        "OverCompositeOp",        "OverlayCompositeOp",     "PlusCompositeOp",          "ReplaceCompositeOp",
        "SaturateCompositeOp",    "ScreenCompositeOp",      "SoftLightCompositeOp",     "SrcAtopCompositeOp",
        "SrcCompositeOp",         "SrcInCompositeOp",       "SrcOutCompositeOp",        "SrcOverCompositeOp",
        "ModulusSubtractCompositeOp", "ThresholdCompositeOp", "XorCompositeOp",         "DivideDstCompositeOp",
        "DistortCompositeOp",     "BlurCompositeOp",        "PegtopLightCompositeOp",   "VividLightCompositeOp",
        "PinLightCompositeOp",    "LinearDodgeCompositeOp", "LinearBurnCompositeOp",    "MathematicsCompositeOp",
        "DivideSrcCompositeOp",   "MinusSrcCompositeOp",    "DarkenIntensityCompositeOp",
        "LightenIntensityCompositeOp", "HardMixCompositeOp",
    };
    using Op = SettingsEffectCompose::Operator;
    // First the count: the table must hold exactly the 69 names below, one per value from -1 to
    // 67.
    EXPECT_EQ(PhotoCore::EnumNames<Op>::kTable.size(), std::size(kNames));
    // Value of the first name; each later name is one higher, so ColorDodgeCompositeOp, the tenth,
    // is expected at 8.
    int value = -1;
    for (const std::string_view name : kNames) {
        // Checks both directions: value to name, then name back to the same value.
        EXPECT_EQ(PhotoCore::EnumToName(static_cast<Op>(value)), name);
        // Streaming the name into the assertion shows which row failed.
        EXPECT_EQ(PhotoCore::EnumFromName<Op>(name), static_cast<Op>(value)) << name;
        // Advances in step with the loop, so the array order alone decides each expected value.
        ++value;
    }
}

} // namespace
