/*
 * Maps the overcomplete-wavelet denoiser record to its depth key and two strength keys, and wraps
 * it in a one-input settings class.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "FieldTable.h"
#include "Proc/SettingsEffectDenoiseOvercompleteWavelet.h"

namespace PhotoCore {

template <>
struct FieldTable<Proc::SettingsEffectDenoiseOvercompleteWavelet>
{
    using R = Proc::SettingsEffectDenoiseOvercompleteWavelet;
    // Reading calls the record's setters and writing calls its getters, so the fields are never
    // reached directly.
    static constexpr auto kEntries =
        std::make_tuple(MakeAccessor<R>("depth", &R::SetDepth, &R::GetDepth),
                        MakeAccessor<R>("lumaStrength", &R::SetLumaStrength, &R::GetLumaStrength),
                        MakeAccessor<R>("chromaStrength", &R::SetChromaStrength, &R::GetChromaStrength));
};

// The overcomplete-wavelet denoiser.
class EFFECT_SETTINGS_EXPORT DenoiseOvercompleteWaveletSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectDenoiseOvercompleteWavelet, DenoiseOvercompleteWaveletSettings>
{
public:
    // Explicit, with a default-constructed record as the default argument, so the class can be
    // built empty but never converted implicitly.
    explicit DenoiseOvercompleteWaveletSettings(const Proc::SettingsEffectDenoiseOvercompleteWavelet& settings = Proc::SettingsEffectDenoiseOvercompleteWavelet());
    DenoiseOvercompleteWaveletSettings(const DenoiseOvercompleteWaveletSettings& other);
    DenoiseOvercompleteWaveletSettings& operator=(const DenoiseOvercompleteWaveletSettings& other);
    ~DenoiseOvercompleteWaveletSettings() override;
};

} // namespace PhotoCore
