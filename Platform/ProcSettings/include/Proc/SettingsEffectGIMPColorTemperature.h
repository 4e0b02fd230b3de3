#pragma once

#include "Proc/ProcSettingsExport.h"
#include "Proc/Settings.h"

#include <string>

namespace Proc {

// Colour temperature: the temperature the picture was taken at, the one it should show, and
// how strongly to move between them.
class PROC_SETTINGS_EXPORT SettingsEffectGIMPColorTemperature
    : public SettingsRecord<SettingsEffectGIMPColorTemperature>
{
public:
    static const std::string CLASS_ID;

    SettingsEffectGIMPColorTemperature() = default;
    SettingsEffectGIMPColorTemperature(const SettingsEffectGIMPColorTemperature&) = default;
    SettingsEffectGIMPColorTemperature& operator=(const SettingsEffectGIMPColorTemperature&) = default;
    ~SettingsEffectGIMPColorTemperature() override;

    // Exact: a NaN value equals nothing.
    bool operator==(const SettingsEffectGIMPColorTemperature& other) const;
    bool operator!=(const SettingsEffectGIMPColorTemperature& other) const { return !(*this == other); }

    float GetOriginalTemperature() const;
    void SetOriginalTemperature(float temperature);
    float GetIntendedTemperature() const;
    void SetIntendedTemperature(float temperature);
    float GetIntensity() const;
    void SetIntensity(float intensity);

private:
    float m_originalTemperature = 6500.0f;
    float m_intendedTemperature = 6500.0f;
    float m_intensity = 1.0f;
};

} // namespace Proc
