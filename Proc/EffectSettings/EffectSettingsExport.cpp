// The effect factory: one registry from class id to creation function, filled while the
// library loads and read-only afterwards.

#include "AcidSettings.h"
#include "AdjusterSettings.h"
#include "AutoEnhanceSettings.h"
#include "BalanceLumaSettings.h"
#include "BiColorToningSettings.h"
#include "BlackWhiteSettings.h"
#include "BlurSettings.h"
#include "ColorBalanceAutoSettings.h"
#include "ColorBalanceSettings.h"
#include "ColorChannelMixerSettings.h"
#include "ColorFilterSettings.h"
#include "ColorMixBurnSettings.h"
#include "ColorReduceSettings.h"
#include "ColorspaceConverterSettings.h"
#include "DetailsEnhanceExSettings.h"
#include "DetailsEnhanceSettings.h"
#include "EffectSettingsSimple.h"
#include "EffectsPackageWithBrushSettings.h"
#include "EmptySettings.h"
#include "IEffectSettings.h"
#include "SharpenSettings.h"
#include "SmartBlurSettings.h"
#include "Tarsel/Exception.h"
#include "TintTemperatureSettings.h"
#include "VibranceSettings.h"
#include "AlphaExtractorSettings.h"
#include "AutoGlareRemoveSettings.h"
#include "DeepNeuralSettings.h"
#include "EyeExtendingSettings.h"
#include "FaceDetectionSettings.h"
#include "FacePackageSettings.h"
#include "FaceThinningSettings.h"
#include "ImageInpainterSettings.h"
#include "InpaintSettings.h"
#include "RemoveBackgroundSettings.h"
#include "SegmentationSettings.h"
#include "ShapeMaskSettings.h"

#include <map>
#include <utility>
#include <vector>

namespace PhotoCore {

namespace {

using Registry = std::map<std::string, IEffectSettings::Creator>;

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

        // Detail, blur and noise.
        {Proc::SettingsEffectBlur::CLASS_ID, &BlurSettings::CreateBase},
        {Proc::SettingsEffectDetailsEnhanceEx::CLASS_ID, &DetailsEnhanceExSettings::CreateBase},
        {Proc::SettingsEffectDetailsEnhance::CLASS_ID, &DetailsEnhanceSettings::CreateBase},
        {Proc::SettingsEffectSharpen::CLASS_ID, &SharpenSettings::CreateBase},
        {Proc::SettingsEffectSmartBlur::CLASS_ID, &SmartBlurSettings::CreateBase},

        // Stylise and geometry.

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
    Registry& registry = TheRegistry();
    for (const auto& [classId, creator] : initial)
        registry.emplace(classId, creator);
}

namespace {

// After the class-id constants above: they are inline variables of the included headers.
const struct RegistryFill
{
    RegistryFill() { InitEffectSettingsRegistry(); }
} g_registryFill;

} // namespace

void IEffectSettings::RegisterFactory(const std::string& classId, Creator creator)
{
    Registry& registry = TheRegistry();
    auto it = registry.lower_bound(classId);
    if (it != registry.end() && it->first == classId)
        TARSEL_THROW("Duplicate class id (" + classId + ")!");
    it = registry.emplace_hint(it, classId, Creator());
    it->second = std::move(creator);
}

std::shared_ptr<IEffectSettings> IEffectSettings::CreateEffectSettings(const std::string& classId)
{
    const Registry& registry = TheRegistry();
    const auto it = registry.find(classId);
    if (it == registry.end())
        TARSEL_THROW("Unknown Effect Setting type (" + classId + ")!");
    return it->second();
}

std::vector<std::string> RegisteredEffectClassIds()
{
    std::vector<std::string> ids;
    for (const auto& entry : TheRegistry())
        ids.push_back(entry.first);
    return ids;
}

} // namespace PhotoCore
