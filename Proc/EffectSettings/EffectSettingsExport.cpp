// The effect factory: one registry from class id to creation function, filled while the
// library loads and read-only afterwards.

#include "AcidSettings.h"
#include "AdjusterSettings.h"
#include "AlphaExtractorSettings.h"
#include "AutoEnhanceSettings.h"
#include "AutoGlareRemoveSettings.h"
#include "BalanceLumaSettings.h"
#include "BiColorToningSettings.h"
#include "BlackWhiteSettings.h"
#include "BlurAdaptiveSettings.h"
#include "BlurBokehSettings.h"
#include "BlurMotionSettings.h"
#include "BlurRadialSettings.h"
#include "BlurSettings.h"
#include "CharcoalSettings.h"
#include "ColorBalanceAutoSettings.h"
#include "ColorBalanceSettings.h"
#include "ColorChannelMixerSettings.h"
#include "ColoredGlassSettings.h"
#include "ColorFilterSettings.h"
#include "ColorMixBurnSettings.h"
#include "ColorReduceSettings.h"
#include "ColorspaceConverterSettings.h"
#include "CropSettings.h"
#include "DeepNeuralSettings.h"
#include "DenoiseChromaLumaSettings.h"
#include "DenoiseDCTSettings.h"
#include "DenoiseOvercompleteWaveletSettings.h"
#include "DetailsEnhanceExSettings.h"
#include "DetailsEnhanceSettings.h"
#include "DirectionalAreaDeformationSettings.h"
#include "EdgeDetectSettings.h"
#include "EffectSettingsSimple.h"
#include "EffectsPackageWithBrushSettings.h"
#include "EmbossSettings.h"
#include "EmptySettings.h"
#include "EyeExtendingSettings.h"
#include "FaceDetectionSettings.h"
#include "FacePackageSettings.h"
#include "FaceThinningSettings.h"
#include "FishEyeSettings.h"
#include "FlipSettings.h"
#include "GIMPColorCorrectionSettings.h"
#include "GIMPColorizeSettings.h"
#include "GIMPColorTemperatureSettings.h"
#include "GIMPHueSaturationSettings.h"
#include "GIMPShadowsHightlightsSettings.h"
#include "GradientPosterizeSettings.h"
#include "GradientSettings.h"
#include "GrayscaleSettings.h"
#include "HalfToneSettings.h"
#include "HistogramSettings.h"
#include "IEffectSettings.h"
#include "ImageInpainterSettings.h"
#include "ImplodeSettings.h"
#include "InpaintSettings.h"
#include "LightLeaksSettings.h"
#include "NegateVideoSettings.h"
#include "NoiseVideoSettings.h"
#include "OilPaintSettings.h"
#include "PixelateSettings.h"
#include "PopArtSettings.h"
#include "PosterizeSettings.h"
#include "RavararidaSettings.h"
#include "ReduceLocalLumaSettings.h"
#include "RemoveBackgroundSettings.h"
#include "ReplaceChromaSettings.h"
#include "ResizeSettings.h"
#include "RetroArtefactsSettings.h"
#include "RetroColorsSettings.h"
#include "RotateSettings.h"
#include "SegmentationSettings.h"
#include "SepiaSettings.h"
#include "ShapeMaskSettings.h"
#include "SharpenSettings.h"
#include "SketchSettings.h"
#include "SmartBlurSettings.h"
#include "SplitToningSettings.h"
#include "Tarsel/Exception.h"
#include "TextureSettings.h"
#include "TileSettings.h"
#include "TiltShiftSettings.h"
#include "TintTemperatureSettings.h"
#include "TransposeSettings.h"
#include "VibranceSettings.h"
#include "VignetteFilterSettings.h"
#include "VignetteSettings.h"
#include "WhiteBalanceSettings.h"

#include <map>
#include <utility>
#include <vector>

namespace PhotoCore {

namespace {

using Registry = std::map<std::string, IEffectSettings::Creator>;

// Builds the registry on first call rather than as a namespace-scope object, so it exists whenever
// any static initializer reaches it, whatever order the translation units are initialized in. A
// plain global map could still be unconstructed when another file's registration runs.
Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

} // namespace

// Fills the registry from the initial list, in list order; the first of equal keys wins.
// Each family of effect classes adds its rows under its own heading in the list.
void InitEffectSettingsRegistry()
{
    // Rows are (class id, creator) pairs, and each CLASS_ID constant is copied into a std::string
    // here. Some ids come from PhotoCore rather than Proc, such as the mask blender, the simple
    // effect and the face package. The headings only group rows for reading: the map sorts entries
    // by id, so moving a row changes nothing unless two rows share an id.
    const std::vector<std::pair<std::string, IEffectSettings::Creator>> initial = {
        {Proc::SettingsEffectAcid::CLASS_ID, &AcidSettings::CreateBase},
        {Proc::SettingsEffectEmpty::CLASS_ID, &EmptySettings::CreateBase},
        {SettingsEffectMaskBlender::CLASS_ID, &EffectsPackageWithBrushSettings::CreateBase},
        {EffectSettingsSimple::CLASS_ID, &EffectSettingsSimple::CreateBase},

        // Colour and tone.
        {Proc::SettingsEffectAdjuster::CLASS_ID, &AdjusterSettings::CreateBase},
        {Proc::SettingsEffectAutoEnhance::CLASS_ID, &AutoEnhanceSettings::CreateBase},
        {Proc::SettingsEffectBalanceLuma::CLASS_ID, &BalanceLumaSettings::CreateBase},
        {Proc::SettingsEffectBiColorToning::CLASS_ID, &BiColorToningSettings::CreateBase},
        {Proc::SettingsEffectBlackWhite::CLASS_ID, &BlackWhiteSettings::CreateBase},
        {Proc::SettingsEffectColorBalanceAuto::CLASS_ID, &ColorBalanceAutoSettings::CreateBase},
        {Proc::SettingsEffectColorBalance::CLASS_ID, &ColorBalanceSettings::CreateBase},
        {Proc::SettingsEffectColorChannelMixer::CLASS_ID, &ColorChannelMixerSettings::CreateBase},
        {Proc::SettingsEffectColorFilter::CLASS_ID, &ColorFilterSettings::CreateBase},
        {Proc::SettingsEffectColorMixBurn::CLASS_ID, &ColorMixBurnSettings::CreateBase},
        {Proc::SettingsEffectColorReduce::CLASS_ID, &ColorReduceSettings::CreateBase},
        {Proc::SettingsColorspaceConverter::CLASS_ID, &ColorspaceConverterSettings::CreateBase},
        {Proc::SettingsEffectTintTemperature::CLASS_ID, &TintTemperatureSettings::CreateBase},
        {Proc::SettingsEffectVibrance::CLASS_ID, &VibranceSettings::CreateBase},
        {Proc::SettingsEffectGIMPColorCorrection::CLASS_ID, &GIMPColorCorrectionSettings::CreateBase},
        {Proc::SettingsEffectGIMPColorTemperature::CLASS_ID, &GIMPColorTemperatureSettings::CreateBase},
        {Proc::SettingsEffectGIMPColorize::CLASS_ID, &GIMPColorizeSettings::CreateBase},
        {Proc::SettingsEffectGIMPHueSaturation::CLASS_ID, &GIMPHueSaturationSettings::CreateBase},
        {Proc::SettingsEffectGIMPShadowsHightlights::CLASS_ID, &GIMPShadowsHightlightsSettings::CreateBase},
        {Proc::SettingsEffectPosterize::CLASS_ID, &PosterizeSettings::CreateBase},
        {Proc::SettingsEffectGradientPosterize::CLASS_ID, &GradientPosterizeSettings::CreateBase},
        {Proc::SettingsEffectGrayscale::CLASS_ID, &GrayscaleSettings::CreateBase},
        {Proc::SettingsEffectSepia::CLASS_ID, &SepiaSettings::CreateBase},
        {Proc::SettingsEffectNegateVideo::CLASS_ID, &NegateVideoSettings::CreateBase},
        {Proc::SettingsEffectRetroColors::CLASS_ID, &RetroColorsSettings::CreateBase},
        {Proc::SettingsEffectHistogram::CLASS_ID, &HistogramSettings::CreateBase},
        {Proc::SettingsEffectReduceLocalLuma::CLASS_ID, &ReduceLocalLumaSettings::CreateBase},
        {Proc::SettingsEffectReplaceChroma::CLASS_ID, &ReplaceChromaSettings::CreateBase},
        {Proc::SettingsEffectSplitToning::CLASS_ID, &SplitToningSettings::CreateBase},
        {Proc::SettingsEffectWhiteBalance::CLASS_ID, &WhiteBalanceSettings::CreateBase},

        // Detail, blur and noise.
        {Proc::SettingsEffectBlur::CLASS_ID, &BlurSettings::CreateBase},
        {Proc::SettingsEffectDetailsEnhanceEx::CLASS_ID, &DetailsEnhanceExSettings::CreateBase},
        {Proc::SettingsEffectDetailsEnhance::CLASS_ID, &DetailsEnhanceSettings::CreateBase},
        {Proc::SettingsEffectSharpen::CLASS_ID, &SharpenSettings::CreateBase},
        {Proc::SettingsEffectSmartBlur::CLASS_ID, &SmartBlurSettings::CreateBase},
        {Proc::SettingsEffectBlurAdaptive::CLASS_ID, &BlurAdaptiveSettings::CreateBase},
        {Proc::SettingsEffectBlurBokeh::CLASS_ID, &BlurBokehSettings::CreateBase},
        {Proc::SettingsEffectBlurMotion::CLASS_ID, &BlurMotionSettings::CreateBase},
        {Proc::SettingsEffectBlurRadial::CLASS_ID, &BlurRadialSettings::CreateBase},
        {Proc::SettingsEffectDenoiseChromaLuma::CLASS_ID, &DenoiseChromaLumaSettings::CreateBase},
        {Proc::SettingsEffectDenoiseDCT::CLASS_ID, &DenoiseDCTSettings::CreateBase},
        {Proc::SettingsEffectDenoiseOvercompleteWavelet::CLASS_ID, &DenoiseOvercompleteWaveletSettings::CreateBase},
        {Proc::SettingsEffectEdgeDetect::CLASS_ID, &EdgeDetectSettings::CreateBase},
        {Proc::SettingsEffectEmboss::CLASS_ID, &EmbossSettings::CreateBase},
        {Proc::SettingsEffectNoiseVideo::CLASS_ID, &NoiseVideoSettings::CreateBase},
        {Proc::SettingsEffectTiltShift::CLASS_ID, &TiltShiftSettings::CreateBase},
        {Proc::SettingsEffectVignetteFilter::CLASS_ID, &VignetteFilterSettings::CreateBase},
        {Proc::SettingsEffectVignette::CLASS_ID, &VignetteSettings::CreateBase},

        // Stylise and geometry.
        {Proc::SettingsEffectCrop::CLASS_ID, &CropSettings::CreateBase},
        {Proc::SettingsEffectFlip::CLASS_ID, &FlipSettings::CreateBase},
        {Proc::SettingsEffectTranspose::CLASS_ID, &TransposeSettings::CreateBase},
        {Proc::SettingsResizer::CLASS_ID, &ResizeSettings::CreateBase},
        {Proc::SettingsEffectRotate::CLASS_ID, &RotateSettings::CreateBase},
        {Proc::SettingsEffectFishEye::CLASS_ID, &FishEyeSettings::CreateBase},
        {Proc::SettingsEffectImplode::CLASS_ID, &ImplodeSettings::CreateBase},
        {Proc::SettingsEffectTexture::CLASS_ID, &TextureSettings::CreateBase},
        {Proc::SettingsEffectGradient::CLASS_ID, &GradientSettings::CreateBase},
        {Proc::SettingsEffectCharcoal::CLASS_ID, &CharcoalSettings::CreateBase},
        {Proc::SettingsEffectSketch::CLASS_ID, &SketchSettings::CreateBase},
        {Proc::SettingsEffectDirectionalAreaDeformation::CLASS_ID, &DirectionalAreaDeformationSettings::CreateBase},
        {Proc::SettingsEffectRavararida::CLASS_ID, &RavararidaSettings::CreateBase},
        {Proc::SettingsEffectPopArt::CLASS_ID, &PopArtSettings::CreateBase},
        {Proc::SettingsEffectHalfTone::CLASS_ID, &HalfToneSettings::CreateBase},
        {Proc::SettingsEffectLightLeaks::CLASS_ID, &LightLeaksSettings::CreateBase},
        {Proc::SettingsEffectOilPaint::CLASS_ID, &OilPaintSettings::CreateBase},
        {Proc::SettingsEffectRetroArtefacts::CLASS_ID, &RetroArtefactsSettings::CreateBase},
        {Proc::SettingsEffectPixelate::CLASS_ID, &PixelateSettings::CreateBase},
        {Proc::SettingsEffectColoredGlass::CLASS_ID, &ColoredGlassSettings::CreateBase},

        // Neural, face and mask.
        // Matting and blend are made only by their constructors; the generic neural processor has no class.
        {Proc::SettingsEffectAutoGlareRemove::CLASS_ID, &AutoGlareRemoveSettings::CreateBase},
        {Proc::SettingsEffectFaceDetection::CLASS_ID, &FaceDetectionSettings::CreateBase},
        {SettingsEffectFacePackage::CLASS_ID, &FacePackageSettings::CreateBase},
        {Proc::SettingsEffectEyeExtending::CLASS_ID, &EyeExtendingSettings::CreateBase},
        {Proc::SettingsEffectFaceThinning::CLASS_ID, &FaceThinningSettings::CreateBase},
        {Proc::SettingsEffectShapeMask::CLASS_ID, &ShapeMaskSettings::CreateBase},
        {Proc::SettingsEffectAlphaExtractor::CLASS_ID, &AlphaExtractorSettings::CreateBase},
        {Proc::SettingsEffectRemoveBackground::CLASS_ID, &RemoveBackgroundSettings::CreateBase},
        {Proc::SettingsEffectSegmentation::CLASS_ID, &SegmentationSettings::CreateBase},
        {Proc::SettingsEffectInpaint::CLASS_ID, &InpaintSettings::CreateBase},
        {Proc::SettingsEffectImageInpainter::CLASS_ID, &ImageInpainterSettings::CreateBase},
        {Proc::SettingsEffectDeepAdjuster::CLASS_ID, &DeepAdjusterSettings::CreateBase},
        {Proc::SettingsEffectDeepAligner::CLASS_ID, &DeepAlignerSettings::CreateBase},
        {Proc::SettingsEffectDeepAutoRetoucher::CLASS_ID, &DeepAutoRetoucherSettings::CreateBase},
        {Proc::SettingsEffectDeepColorizer::CLASS_ID, &DeepColorizerSettings::CreateBase},
        {Proc::SettingsEffectDeepDenoiser::CLASS_ID, &DeepDenoiserSettings::CreateBase},
        {Proc::SettingsEffectDeepEnhancer::CLASS_ID, &DeepEnhancerSettings::CreateBase},
        {Proc::SettingsEffectDeepImageEnhancer::CLASS_ID, &DeepImageEnhancerSettings::CreateBase},
        {Proc::SettingsEffectDeepLumaUpscaler::CLASS_ID, &DeepLumaUpscalerSettings::CreateBase},
        {Proc::SettingsEffectDeepRestorer::CLASS_ID, &DeepRestorerSettings::CreateBase},
        {Proc::SettingsEffectDeepSuperResolutor::CLASS_ID, &DeepSuperResolutorSettings::CreateBase},
    };
    // Taken through the accessor, so this fills the same map that RegisterFactory and
    // CreateEffectSettings use.
    Registry& registry = TheRegistry();
    // emplace does nothing when the id is already present, and its result is ignored. A duplicate
    // row here is therefore dropped without error, unlike in RegisterFactory, which throws.
    // Example: rows {"X", a} then {"X", b} leave "X" mapped to a. An id placed earlier by
    // RegisterFactory likewise keeps its creator.
    for (const auto& [classId, creator] : initial)
        registry.emplace(classId, creator);
}

namespace {

// After the class-id constants above: they are inline variables of the included headers.
const struct RegistryFill
{
    // Runs InitEffectSettingsRegistry during this file's dynamic initialization. Objects in one
    // translation unit are initialized in their order of definition, so this fill comes before the
    // tile registration that follows. Its order relative to other files is not fixed, which is why
    // the map sits behind TheRegistry.
    RegistryFill() { InitEffectSettingsRegistry(); }
} g_registryFill;

// The tile effect is not in the table: it registers itself once the table is in place.
const bool g_tileSettingsRegistered = RegisterTileSettingsStub();

} // namespace

// Adds one id after the table, throwing through TARSEL_THROW when the id is taken, so a later
// registration never replaces a creator. Example: with "A" and "C" present, "B" gets lower_bound
// at "C", fails the equality check and is inserted before "C"; registering "C" matches and throws,
// leaving the map unchanged.
void IEffectSettings::RegisterFactory(const std::string& classId, Creator creator)
{
    Registry& registry = TheRegistry();
    // One search serves both the duplicate check and the insert position: lower_bound returns the
    // first key not less than classId.
    auto it = registry.lower_bound(classId);
    // The end check comes first, since a classId larger than every key gives end(), which must not
    // be dereferenced.
    if (it != registry.end() && it->first == classId)
        TARSEL_THROW("Duplicate class id (" + classId + ")!");
    // The hint is exactly the position lower_bound found, so no second search is needed. The entry
    // starts with an empty Creator.
    it = registry.emplace_hint(it, classId, Creator());
    // The by-value creator is then moved in rather than copied.
    it->second = std::move(creator);
}

// Looks up the class id and calls its creator; DeserializePtr reaches every saved effect through
// here.
std::shared_ptr<IEffectSettings> IEffectSettings::CreateEffectSettings(const std::string& classId)
{
    const Registry& registry = TheRegistry();
    // find rather than operator[], so an unknown id never adds an entry, and the registry can be
    // taken const.
    const auto it = registry.find(classId);
    // An unknown id throws, with the id in the message, before any creator runs.
    if (it == registry.end())
        TARSEL_THROW("Unknown Effect Setting type (" + classId + ")!");
    // Whatever the creator returns is passed back as is; each call runs the creator again.
    return it->second();
}

// Lists every registered id in std::map order, that is sorted by std::string comparison, not in
// the order of the initial list. Example: ids registered as "Blur" then "Acid" come back as
// {"Acid", "Blur"}. With nothing registered the vector is empty.
std::vector<std::string> RegisteredEffectClassIds()
{
    std::vector<std::string> ids;
    // Copies each key, so later registrations do not change a list already returned.
    for (const auto& entry : TheRegistry())
        ids.push_back(entry.first);
    return ids;
}

} // namespace PhotoCore
