#pragma once

#include "Proc/ProcSettingsExport.h"
#include "Proc/Settings.h"

#include <string>

namespace Proc {

// The fish-eye distortion: a deviation scaled by an intensity.
class PROC_SETTINGS_EXPORT SettingsEffectFishEye : public SettingsRecord<SettingsEffectFishEye>
{
public:
    static const std::string CLASS_ID;

    SettingsEffectFishEye() = default;
    SettingsEffectFishEye(const SettingsEffectFishEye&) = default;
    SettingsEffectFishEye& operator=(const SettingsEffectFishEye&) = default;
    ~SettingsEffectFishEye() override;

    bool operator==(const SettingsEffectFishEye& other) const
    {
        return m_deviation == other.m_deviation && m_intensity == other.m_intensity;
    }
    bool operator!=(const SettingsEffectFishEye& other) const { return !(*this == other); }

    // The deviation as stored, before the intensity scales it.
    double GetDeviation() const { return m_deviation; }
    void SetDeviation(double deviation) { m_deviation = deviation; }
    // What the engine applies.
    double GetEffectiveDeviation() const { return static_cast<double>(m_intensity) * m_deviation; }
    float GetIntensity() const { return m_intensity; }
    void SetIntensity(float intensity) { m_intensity = intensity; }

private:
    double m_deviation = 0.0;
    float m_intensity = 1.0f;
};

} // namespace Proc
