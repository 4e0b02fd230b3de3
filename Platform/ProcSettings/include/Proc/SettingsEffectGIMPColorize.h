/*
 * Holds colorize settings as floats in a copyable value record: a hue, saturation and lightness, a
 * red, green and blue component, and an intensity. Every getter and setter and the equality are
 * defined out of line, so the header fixes only the fields and their defaults.
 */
#pragma once

#include "Proc/ProcSettingsExport.h"
#include "Proc/Settings.h"

#include <string>

namespace Proc {

// Colorize: a hue, saturation and lightness, a red, green and blue value, and an intensity.
class PROC_SETTINGS_EXPORT SettingsEffectGIMPColorize : public SettingsRecord<SettingsEffectGIMPColorize>
{
public:
    static const std::string CLASS_ID;

    SettingsEffectGIMPColorize() = default;
    SettingsEffectGIMPColorize(const SettingsEffectGIMPColorize&) = default;
    SettingsEffectGIMPColorize& operator=(const SettingsEffectGIMPColorize&) = default;
    ~SettingsEffectGIMPColorize() override;

    // Exact: a NaN value equals nothing.
    bool operator==(const SettingsEffectGIMPColorize& other) const;
    bool operator!=(const SettingsEffectGIMPColorize& other) const { return !(*this == other); }

    float GetHue() const;
    void SetHue(float hue);
    float GetSaturation() const;
    void SetSaturation(float saturation);
    float GetLightness() const;
    void SetLightness(float lightness);
    float GetRed() const;
    void SetRed(float red);
    float GetGreen() const;
    void SetGreen(float green);
    float GetBlue() const;
    void SetBlue(float blue);
    float GetIntensity() const;
    void SetIntensity(float intensity);

private:
    // The defaults are hue 180, saturation 50 and lightness 0, with red, green and blue each at
    // 0.5 and intensity 1.
    float m_hue = 180.0f;
    float m_saturation = 50.0f;
    float m_lightness = 0.0f;
    float m_red = 0.5f;
    float m_green = 0.5f;
    float m_blue = 0.5f;
    float m_intensity = 1.0f;
};

} // namespace Proc
