#pragma once

#include "Proc/ProcSettingsExport.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace Proc {

// Blending of one image over another: the blending mode and the intensity.
class PROC_SETTINGS_EXPORT SettingsEffectColorBlender : public SettingsRecord<SettingsEffectColorBlender>
{
public:
    enum BlendingMode : std::int32_t { Default = 0, KeepDstAlpha = 26 };

    static const std::string CLASS_ID;

    SettingsEffectColorBlender() = default;
    SettingsEffectColorBlender(const SettingsEffectColorBlender&) = default;
    SettingsEffectColorBlender& operator=(const SettingsEffectColorBlender&) = default;
    ~SettingsEffectColorBlender() override;

    // The mode and the intensity.
    bool operator==(const SettingsEffectColorBlender& other) const
    {
        return m_blendingMode == other.m_blendingMode && m_intensity == other.m_intensity;
    }
    bool operator!=(const SettingsEffectColorBlender& other) const { return !(*this == other); }

    BlendingMode GetBlendingMode() const { return m_blendingMode; }
    void SetBlendingMode(BlendingMode mode) { m_blendingMode = mode; }
    float GetIntensity() const { return m_intensity; }
    void SetIntensity(float intensity) { m_intensity = intensity; }
    // The intensity on the 0-255 scale, rounded, so that an alpha written and read keeps its value.
    std::int32_t GetAlpha() const;

private:
    BlendingMode m_blendingMode = Default;
    float m_intensity = 1.0f;
};

// A colour blend placed at a position of the destination image.
class PROC_SETTINGS_EXPORT SettingsEffectImageBlender
    : public SettingsRecord<SettingsEffectImageBlender, SettingsEffectColorBlender>
{
public:
    static const std::string CLASS_ID;

    SettingsEffectImageBlender() = default;
    SettingsEffectImageBlender(const SettingsEffectImageBlender&) = default;
    SettingsEffectImageBlender& operator=(const SettingsEffectImageBlender&) = default;
    ~SettingsEffectImageBlender() override;

    std::int32_t GetPositionX() const { return m_positionX; }
    void SetPositionX(std::int32_t x) { m_positionX = x; }
    std::int32_t GetPositionY() const { return m_positionY; }
    void SetPositionY(std::int32_t y) { m_positionY = y; }

private:
    std::int32_t m_positionX = 0;
    std::int32_t m_positionY = 0;
};

} // namespace Proc
