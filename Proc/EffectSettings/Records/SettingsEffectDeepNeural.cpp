/*
 * Defines the defaulted destructors of all eleven neural records in one place. It also defines the
 * colorizer's constructor, which starts its neural value at 1 through the base's SetNeuralValue.
 */
#include "SettingsEffectDeepNeural.h"

namespace Proc {

SettingsEffectDeepNeuralProcessor::~SettingsEffectDeepNeuralProcessor() = default;
SettingsEffectDeepAdjuster::~SettingsEffectDeepAdjuster() = default;
SettingsEffectDeepAligner::~SettingsEffectDeepAligner() = default;
SettingsEffectDeepAutoRetoucher::~SettingsEffectDeepAutoRetoucher() = default;
SettingsEffectDeepColorizer::~SettingsEffectDeepColorizer() = default;
SettingsEffectDeepDenoiser::~SettingsEffectDeepDenoiser() = default;
SettingsEffectDeepEnhancer::~SettingsEffectDeepEnhancer() = default;
SettingsEffectDeepImageEnhancer::~SettingsEffectDeepImageEnhancer() = default;
SettingsEffectDeepLumaUpscaler::~SettingsEffectDeepLumaUpscaler() = default;
SettingsEffectDeepRestorer::~SettingsEffectDeepRestorer() = default;
SettingsEffectDeepSuperResolutor::~SettingsEffectDeepSuperResolutor() = default;

SettingsEffectDeepColorizer::SettingsEffectDeepColorizer()
{
    // Runs in the body, after the base subobject is built, so 1 replaces whatever neural value the
    // base starts with.
    SetNeuralValue(1);
}

} // namespace Proc
