/*
 * Holds a float brightness and contrast for a colour correction as a copyable value record. Both
 * setters and the equality are defined out of line, while the getters return the stored fields.
 */
#pragma once

#include "Proc/ProcSettingsExport.h"
#include "Proc/Settings.h"

#include <string>

namespace Proc {

// Colour correction: a brightness and a contrast.
class PROC_SETTINGS_EXPORT SettingsEffectGIMPColorCorrection : public SettingsRecord<SettingsEffectGIMPColorCorrection>
{
public:
    static const std::string CLASS_ID;

    SettingsEffectGIMPColorCorrection() = default;
    SettingsEffectGIMPColorCorrection(const SettingsEffectGIMPColorCorrection&) = default;
    SettingsEffectGIMPColorCorrection& operator=(const SettingsEffectGIMPColorCorrection&) = default;
    ~SettingsEffectGIMPColorCorrection() override;

    // Exact: a NaN value equals nothing.
    bool operator==(const SettingsEffectGIMPColorCorrection& other) const;
    bool operator!=(const SettingsEffectGIMPColorCorrection& other) const { return !(*this == other); }

    float GetBrightness() const { return m_brightness; }
    void SetBrightness(float brightness);
    float GetContrast() const { return m_contrast; }
    void SetContrast(float contrast);

private:
    // Two default-built records compare equal, since 0.0 equals 0.0 exactly.
    float m_brightness = 0.0f;
    float m_contrast = 0.0f;
};

} // namespace Proc
