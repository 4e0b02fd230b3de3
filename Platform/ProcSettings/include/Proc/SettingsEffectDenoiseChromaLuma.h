/*
 * Holds four double strengths for a denoiser that treats luma and chroma separately, with a
 * spatial and a temporal strength for each. They sit in a copyable value record compared by an
 * out-of-line equality, with inequality as its negation.
 */
#pragma once

#include "Proc/ProcSettingsExport.h"
#include "Proc/Settings.h"

#include <string>

namespace Proc {

// Parameters of the denoiser with separate luma and chroma strengths, each also temporal.
class PROC_SETTINGS_EXPORT SettingsEffectDenoiseChromaLuma : public SettingsRecord<SettingsEffectDenoiseChromaLuma>
{
public:
    static const std::string CLASS_ID;

    SettingsEffectDenoiseChromaLuma() = default;
    SettingsEffectDenoiseChromaLuma(const SettingsEffectDenoiseChromaLuma&) = default;
    SettingsEffectDenoiseChromaLuma& operator=(const SettingsEffectDenoiseChromaLuma&) = default;
    ~SettingsEffectDenoiseChromaLuma() override;

    bool operator==(const SettingsEffectDenoiseChromaLuma& other) const;
    bool operator!=(const SettingsEffectDenoiseChromaLuma& other) const { return !(*this == other); }

    // Plain loads and stores: no clamping.
    double GetLumaStrength() const { return m_lumaStrength; }
    void SetLumaStrength(double strength) { m_lumaStrength = strength; }
    double GetChromaStrength() const { return m_chromaStrength; }
    void SetChromaStrength(double strength) { m_chromaStrength = strength; }
    double GetLumaStrengthTemporal() const { return m_lumaStrengthTemporal; }
    void SetLumaStrengthTemporal(double strength) { m_lumaStrengthTemporal = strength; }
    double GetChromaStrengthTemporal() const { return m_chromaStrengthTemporal; }
    void SetChromaStrengthTemporal(double strength) { m_chromaStrengthTemporal = strength; }

private:
    // In the defaults each temporal strength is 1.5 times its spatial one: luma goes from 4.0 to
    // 6.0 and chroma from 3.0 to 4.5. Luma stays 4/3 of chroma in both cases, and the setters keep
    // neither ratio.
    double m_lumaStrength = 4.0;
    double m_chromaStrength = 3.0;
    double m_lumaStrengthTemporal = 6.0;
    double m_chromaStrengthTemporal = 4.5;
};

} // namespace Proc
