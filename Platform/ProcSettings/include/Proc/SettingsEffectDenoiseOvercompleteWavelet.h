/*
 * Holds the settings of an overcomplete-wavelet denoiser, an integer depth and two double
 * strengths for luma and chroma. They sit in a copyable value record compared by an out-of-line
 * equality, with inequality as its negation.
 */
#pragma once

#include "Proc/ProcSettingsExport.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace Proc {

// Parameters of the overcomplete-wavelet denoiser: a depth and the luma and chroma strengths.
class PROC_SETTINGS_EXPORT SettingsEffectDenoiseOvercompleteWavelet
    : public SettingsRecord<SettingsEffectDenoiseOvercompleteWavelet>
{
public:
    static const std::string CLASS_ID;

    SettingsEffectDenoiseOvercompleteWavelet() = default;
    SettingsEffectDenoiseOvercompleteWavelet(const SettingsEffectDenoiseOvercompleteWavelet&) = default;
    SettingsEffectDenoiseOvercompleteWavelet& operator=(const SettingsEffectDenoiseOvercompleteWavelet&) = default;
    ~SettingsEffectDenoiseOvercompleteWavelet() override;

    bool operator==(const SettingsEffectDenoiseOvercompleteWavelet& other) const;
    bool operator!=(const SettingsEffectDenoiseOvercompleteWavelet& other) const { return !(*this == other); }

    // Plain loads and stores: no clamping.
    std::int32_t GetDepth() const { return m_depth; }
    // A zero or negative depth is stored as given; nothing here bounds it.
    void SetDepth(std::int32_t depth) { m_depth = depth; }
    double GetLumaStrength() const { return m_lumaStrength; }
    void SetLumaStrength(double strength) { m_lumaStrength = strength; }
    double GetChromaStrength() const { return m_chromaStrength; }
    void SetChromaStrength(double strength) { m_chromaStrength = strength; }

private:
    std::int32_t m_depth = 3;
    // By default the chroma strength, 0.25, is half the luma strength, 0.5; the setters keep no
    // such ratio.
    double m_lumaStrength = 0.5;
    double m_chromaStrength = 0.25;
};

} // namespace Proc
