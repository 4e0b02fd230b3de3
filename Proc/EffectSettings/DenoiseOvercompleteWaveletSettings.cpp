/*
 * Builds the overcomplete-wavelet denoiser settings from a record passed to the reflection base;
 * copying, assignment and destruction are the compiler-generated member-wise versions.
 */
#include "DenoiseOvercompleteWaveletSettings.h"

namespace PhotoCore {

DenoiseOvercompleteWaveletSettings::DenoiseOvercompleteWaveletSettings(const Proc::SettingsEffectDenoiseOvercompleteWavelet& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

DenoiseOvercompleteWaveletSettings::DenoiseOvercompleteWaveletSettings(const DenoiseOvercompleteWaveletSettings& other) = default;
DenoiseOvercompleteWaveletSettings& DenoiseOvercompleteWaveletSettings::operator=(const DenoiseOvercompleteWaveletSettings& other) = default;
DenoiseOvercompleteWaveletSettings::~DenoiseOvercompleteWaveletSettings() = default;

} // namespace PhotoCore
