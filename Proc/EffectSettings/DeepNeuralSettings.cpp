/*
 * Defines the constructors and copy operations of the ten neural-effect settings classes. Each
 * constructor hands its record to the one-input reflection base. None of the classes declares a
 * member of its own, so the defaulted copy, assignment and destructor act on that base alone.
 * Writing these defaults here, not in the header, puts their definitions in this exported
 * translation unit.
 */
#include "DeepNeuralSettings.h"

namespace PhotoCore {

// Passes the adjuster record straight to the base; nothing is checked or adjusted here.
DeepAdjusterSettings::DeepAdjusterSettings(const Proc::SettingsEffectDeepAdjuster& settings)
    : EffectSettingsOneInputReflection(settings)
{
}
// Copies the base subobject, which holds all of this class's state.
DeepAdjusterSettings::DeepAdjusterSettings(const DeepAdjusterSettings& other) = default;
DeepAdjusterSettings& DeepAdjusterSettings::operator=(const DeepAdjusterSettings& other) = default;
DeepAdjusterSettings::~DeepAdjusterSettings() = default;

// The same pattern for the aligner: the record goes to the base untouched.
DeepAlignerSettings::DeepAlignerSettings(const Proc::SettingsEffectDeepAligner& settings)
    : EffectSettingsOneInputReflection(settings)
{
}
DeepAlignerSettings::DeepAlignerSettings(const DeepAlignerSettings& other) = default;
DeepAlignerSettings& DeepAlignerSettings::operator=(const DeepAlignerSettings& other) = default;
DeepAlignerSettings::~DeepAlignerSettings() = default;

// The auto-retoucher record is forwarded to the base as given.
DeepAutoRetoucherSettings::DeepAutoRetoucherSettings(const Proc::SettingsEffectDeepAutoRetoucher& settings)
    : EffectSettingsOneInputReflection(settings)
{
}
DeepAutoRetoucherSettings::DeepAutoRetoucherSettings(const DeepAutoRetoucherSettings& other) = default;
DeepAutoRetoucherSettings& DeepAutoRetoucherSettings::operator=(const DeepAutoRetoucherSettings& other) = default;
DeepAutoRetoucherSettings::~DeepAutoRetoucherSettings() = default;

// Forwards the colorizer record to the base without change.
DeepColorizerSettings::DeepColorizerSettings(const Proc::SettingsEffectDeepColorizer& settings)
    : EffectSettingsOneInputReflection(settings)
{
}
DeepColorizerSettings::DeepColorizerSettings(const DeepColorizerSettings& other) = default;
DeepColorizerSettings& DeepColorizerSettings::operator=(const DeepColorizerSettings& other) = default;
DeepColorizerSettings::~DeepColorizerSettings() = default;

// The denoiser record reaches the base unmodified; this constructor does no validation.
DeepDenoiserSettings::DeepDenoiserSettings(const Proc::SettingsEffectDeepDenoiser& settings)
    : EffectSettingsOneInputReflection(settings)
{
}
DeepDenoiserSettings::DeepDenoiserSettings(const DeepDenoiserSettings& other) = default;
DeepDenoiserSettings& DeepDenoiserSettings::operator=(const DeepDenoiserSettings& other) = default;
DeepDenoiserSettings::~DeepDenoiserSettings() = default;

// Forwards the enhancer record as it is.
DeepEnhancerSettings::DeepEnhancerSettings(const Proc::SettingsEffectDeepEnhancer& settings)
    : EffectSettingsOneInputReflection(settings)
{
}
DeepEnhancerSettings::DeepEnhancerSettings(const DeepEnhancerSettings& other) = default;
DeepEnhancerSettings& DeepEnhancerSettings::operator=(const DeepEnhancerSettings& other) = default;
DeepEnhancerSettings::~DeepEnhancerSettings() = default;

// The image-enhancer record goes directly to the base.
DeepImageEnhancerSettings::DeepImageEnhancerSettings(const Proc::SettingsEffectDeepImageEnhancer& settings)
    : EffectSettingsOneInputReflection(settings)
{
}
DeepImageEnhancerSettings::DeepImageEnhancerSettings(const DeepImageEnhancerSettings& other) = default;
DeepImageEnhancerSettings& DeepImageEnhancerSettings::operator=(const DeepImageEnhancerSettings& other) = default;
DeepImageEnhancerSettings::~DeepImageEnhancerSettings() = default;

// Passes the luma-upscaler record to the base unaltered.
DeepLumaUpscalerSettings::DeepLumaUpscalerSettings(const Proc::SettingsEffectDeepLumaUpscaler& settings)
    : EffectSettingsOneInputReflection(settings)
{
}
DeepLumaUpscalerSettings::DeepLumaUpscalerSettings(const DeepLumaUpscalerSettings& other) = default;
DeepLumaUpscalerSettings& DeepLumaUpscalerSettings::operator=(const DeepLumaUpscalerSettings& other) = default;
DeepLumaUpscalerSettings::~DeepLumaUpscalerSettings() = default;

// The restorer record is handed to the base as given.
DeepRestorerSettings::DeepRestorerSettings(const Proc::SettingsEffectDeepRestorer& settings)
    : EffectSettingsOneInputReflection(settings)
{
}
DeepRestorerSettings::DeepRestorerSettings(const DeepRestorerSettings& other) = default;
DeepRestorerSettings& DeepRestorerSettings::operator=(const DeepRestorerSettings& other) = default;
DeepRestorerSettings::~DeepRestorerSettings() = default;

// Forwards the super-resolutor record to the base.
DeepSuperResolutorSettings::DeepSuperResolutorSettings(const Proc::SettingsEffectDeepSuperResolutor& settings)
    : EffectSettingsOneInputReflection(settings)
{
}
DeepSuperResolutorSettings::DeepSuperResolutorSettings(const DeepSuperResolutorSettings& other) = default;
DeepSuperResolutorSettings& DeepSuperResolutorSettings::operator=(const DeepSuperResolutorSettings& other) = default;
// Defaulted, so destruction is the base's; the header declares it override.
DeepSuperResolutorSettings::~DeepSuperResolutorSettings() = default;

} // namespace PhotoCore
