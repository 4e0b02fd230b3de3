#pragma once

#include "Proc/ProcSettingsExport.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace Proc {

// Retro colours: a colour style and its intensity.
class PROC_SETTINGS_EXPORT SettingsEffectRetroColors : public SettingsRecord<SettingsEffectRetroColors>
{
public:
    enum Type : std::int32_t {
        enRetro = 0,
        en70s = 1,
        enGrayscale = 2,
        enSepia = 3,
    };

    static const std::string CLASS_ID;

    SettingsEffectRetroColors() = default;
    SettingsEffectRetroColors(const SettingsEffectRetroColors&) = default;
    SettingsEffectRetroColors& operator=(const SettingsEffectRetroColors&) = default;
    ~SettingsEffectRetroColors() override;

    // Exact: a NaN intensity equals nothing.
    bool operator==(const SettingsEffectRetroColors& other) const;
    bool operator!=(const SettingsEffectRetroColors& other) const { return !(*this == other); }

    // Plain loads and stores, no check that the type is a named one.
    Type GetType() const { return m_type; }
    void SetType(Type type) { m_type = type; }
    float GetIntensity() const { return m_intensity; }
    void SetIntensity(float intensity);

private:
    Type m_type = enRetro;
    float m_intensity = 1.0f;
};

} // namespace Proc
