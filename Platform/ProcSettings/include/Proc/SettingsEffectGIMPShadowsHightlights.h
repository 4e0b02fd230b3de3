#pragma once

#include "Proc/ProcSettingsExport.h"
#include "Proc/Settings.h"

#include <string>

namespace Proc {

// Shadows and highlights, each with a colour correction, then a white point, a compression
// and an intensity. Note: the type's name spells "Hightlights"; its members do not.
class PROC_SETTINGS_EXPORT SettingsEffectGIMPShadowsHightlights
    : public SettingsRecord<SettingsEffectGIMPShadowsHightlights>
{
public:
    static const std::string CLASS_ID;

    SettingsEffectGIMPShadowsHightlights() = default;
    SettingsEffectGIMPShadowsHightlights(const SettingsEffectGIMPShadowsHightlights&) = default;
    SettingsEffectGIMPShadowsHightlights& operator=(const SettingsEffectGIMPShadowsHightlights&) = default;
    ~SettingsEffectGIMPShadowsHightlights() override;

    // Exact: a NaN value equals nothing.
    bool operator==(const SettingsEffectGIMPShadowsHightlights& other) const;
    bool operator!=(const SettingsEffectGIMPShadowsHightlights& other) const { return !(*this == other); }

    float GetShadows() const;
    void SetShadows(float shadows);
    float GetShadowsColorCorrect() const;
    void SetShadowsColorCorrect(float correct);
    float GetHighlights() const;
    void SetHighlights(float highlights);
    float GetHighlightsColorCorrect() const;
    void SetHighlightsColorCorrect(float correct);
    float GetWhitepoint() const;
    void SetWhitepoint(float whitepoint);
    float GetCompress() const;
    void SetCompress(float compress);
    float GetIntensity() const;
    void SetIntensity(float intensity);

private:
    float m_shadows = 50.0f;
    float m_shadowsColorCorrect = 100.0f;
    float m_highlights = -50.0f;
    float m_highlightsColorCorrect = 50.0f;
    float m_whitepoint = 10.0f;
    float m_compress = 50.0f;
    float m_intensity = 1.0f;
};

} // namespace Proc
