/*
 * Declares one settings class for each neural effect record, all of the same shape. Each derives
 * from the one-input reflection base, with its record type and itself as template arguments. Each
 * has an explicit constructor taking a record, copy construction and assignment, and an overriding
 * destructor, all defined in the matching source file. Because these are user-declared, no
 * implicit move operations exist, so moving any of these objects copies it.
 */
#pragma once

// The neural effects. Each compares only the neural options of its record (model file, four
// flags, value); only the adjuster and the aligner save keys of their own.

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "SettingsEffectDeepNeural.h"

namespace PhotoCore {

// Wraps the deep adjuster record; all state lives in the base.
class EFFECT_SETTINGS_EXPORT DeepAdjusterSettings : public EffectSettingsOneInputReflection<Proc::SettingsEffectDeepAdjuster, DeepAdjusterSettings>
{
public:
    // The default argument is a default-constructed record, so DeepAdjusterSettings{} works, while
    // explicit stops a bare record from converting implicitly.
    explicit DeepAdjusterSettings(const Proc::SettingsEffectDeepAdjuster& settings = Proc::SettingsEffectDeepAdjuster());
    DeepAdjusterSettings(const DeepAdjusterSettings& other);
    DeepAdjusterSettings& operator=(const DeepAdjusterSettings& other);
    // Marking this override requires the base destructor to be virtual, so deleting through a base
    // pointer runs this one.
    ~DeepAdjusterSettings() override;
};

// Wraps the deep aligner record, with the same shape as the adjuster above.
class EFFECT_SETTINGS_EXPORT DeepAlignerSettings : public EffectSettingsOneInputReflection<Proc::SettingsEffectDeepAligner, DeepAlignerSettings>
{
public:
    // Can be default-constructed through the default record, but cannot be converted implicitly
    // from a record.
    explicit DeepAlignerSettings(const Proc::SettingsEffectDeepAligner& settings = Proc::SettingsEffectDeepAligner());
    DeepAlignerSettings(const DeepAlignerSettings& other);
    DeepAlignerSettings& operator=(const DeepAlignerSettings& other);
    ~DeepAlignerSettings() override;
};

// Holds the auto-retoucher record through the base.
class EFFECT_SETTINGS_EXPORT DeepAutoRetoucherSettings : public EffectSettingsOneInputReflection<Proc::SettingsEffectDeepAutoRetoucher, DeepAutoRetoucherSettings>
{
public:
    explicit DeepAutoRetoucherSettings(const Proc::SettingsEffectDeepAutoRetoucher& settings = Proc::SettingsEffectDeepAutoRetoucher());
    DeepAutoRetoucherSettings(const DeepAutoRetoucherSettings& other);
    DeepAutoRetoucherSettings& operator=(const DeepAutoRetoucherSettings& other);
    ~DeepAutoRetoucherSettings() override;
};

// Holds the colorizer record and declares no members of its own.
class EFFECT_SETTINGS_EXPORT DeepColorizerSettings : public EffectSettingsOneInputReflection<Proc::SettingsEffectDeepColorizer, DeepColorizerSettings>
{
public:
    explicit DeepColorizerSettings(const Proc::SettingsEffectDeepColorizer& settings = Proc::SettingsEffectDeepColorizer());
    DeepColorizerSettings(const DeepColorizerSettings& other);
    DeepColorizerSettings& operator=(const DeepColorizerSettings& other);
    ~DeepColorizerSettings() override;
};

// Holds the denoiser record through the base.
class EFFECT_SETTINGS_EXPORT DeepDenoiserSettings : public EffectSettingsOneInputReflection<Proc::SettingsEffectDeepDenoiser, DeepDenoiserSettings>
{
public:
    explicit DeepDenoiserSettings(const Proc::SettingsEffectDeepDenoiser& settings = Proc::SettingsEffectDeepDenoiser());
    DeepDenoiserSettings(const DeepDenoiserSettings& other);
    DeepDenoiserSettings& operator=(const DeepDenoiserSettings& other);
    ~DeepDenoiserSettings() override;
};

// Holds the enhancer record; it is distinct from the image enhancer below, which takes another
// record type.
class EFFECT_SETTINGS_EXPORT DeepEnhancerSettings : public EffectSettingsOneInputReflection<Proc::SettingsEffectDeepEnhancer, DeepEnhancerSettings>
{
public:
    explicit DeepEnhancerSettings(const Proc::SettingsEffectDeepEnhancer& settings = Proc::SettingsEffectDeepEnhancer());
    DeepEnhancerSettings(const DeepEnhancerSettings& other);
    DeepEnhancerSettings& operator=(const DeepEnhancerSettings& other);
    ~DeepEnhancerSettings() override;
};

// Holds the image-enhancer record.
class EFFECT_SETTINGS_EXPORT DeepImageEnhancerSettings : public EffectSettingsOneInputReflection<Proc::SettingsEffectDeepImageEnhancer, DeepImageEnhancerSettings>
{
public:
    explicit DeepImageEnhancerSettings(const Proc::SettingsEffectDeepImageEnhancer& settings = Proc::SettingsEffectDeepImageEnhancer());
    DeepImageEnhancerSettings(const DeepImageEnhancerSettings& other);
    DeepImageEnhancerSettings& operator=(const DeepImageEnhancerSettings& other);
    ~DeepImageEnhancerSettings() override;
};

// Holds the luma-upscaler record through the base.
class EFFECT_SETTINGS_EXPORT DeepLumaUpscalerSettings : public EffectSettingsOneInputReflection<Proc::SettingsEffectDeepLumaUpscaler, DeepLumaUpscalerSettings>
{
public:
    explicit DeepLumaUpscalerSettings(const Proc::SettingsEffectDeepLumaUpscaler& settings = Proc::SettingsEffectDeepLumaUpscaler());
    DeepLumaUpscalerSettings(const DeepLumaUpscalerSettings& other);
    DeepLumaUpscalerSettings& operator=(const DeepLumaUpscalerSettings& other);
    ~DeepLumaUpscalerSettings() override;
};

// Holds the restorer record.
class EFFECT_SETTINGS_EXPORT DeepRestorerSettings : public EffectSettingsOneInputReflection<Proc::SettingsEffectDeepRestorer, DeepRestorerSettings>
{
public:
    explicit DeepRestorerSettings(const Proc::SettingsEffectDeepRestorer& settings = Proc::SettingsEffectDeepRestorer());
    DeepRestorerSettings(const DeepRestorerSettings& other);
    DeepRestorerSettings& operator=(const DeepRestorerSettings& other);
    ~DeepRestorerSettings() override;
};

// Holds the super-resolutor record; like its siblings, it adds nothing to the base.
class EFFECT_SETTINGS_EXPORT DeepSuperResolutorSettings : public EffectSettingsOneInputReflection<Proc::SettingsEffectDeepSuperResolutor, DeepSuperResolutorSettings>
{
public:
    // As for every class here, the constructor is explicit, with a default-constructed record as
    // the default argument.
    explicit DeepSuperResolutorSettings(const Proc::SettingsEffectDeepSuperResolutor& settings = Proc::SettingsEffectDeepSuperResolutor());
    DeepSuperResolutorSettings(const DeepSuperResolutorSettings& other);
    DeepSuperResolutorSettings& operator=(const DeepSuperResolutorSettings& other);
    ~DeepSuperResolutorSettings() override;
};

} // namespace PhotoCore
