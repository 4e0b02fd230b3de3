#pragma once

#include "Proc/ProcSettingsExport.h"
#include "Proc/Settings.h"

#include <array>
#include <cstdint>
#include <string>

namespace Proc {

// Hue and saturation: a hue, lightness and saturation for the whole picture (the master
// range) and for each of six colour ranges, an intensity and the overlap of the ranges.
class PROC_SETTINGS_EXPORT SettingsEffectGIMPHueSaturation : public SettingsRecord<SettingsEffectGIMPHueSaturation>
{
public:
    enum HueRange : std::int32_t {
        Master = 0,
        Red,
        Yellow,
        Green,
        Cyan,
        Blue,
        Magenta,
    };
    static constexpr std::size_t kRangeCount = Magenta + 1;

    static const std::string CLASS_ID;

    SettingsEffectGIMPHueSaturation() = default;
    SettingsEffectGIMPHueSaturation(const SettingsEffectGIMPHueSaturation&) = default;
    SettingsEffectGIMPHueSaturation& operator=(const SettingsEffectGIMPHueSaturation&) = default;
    ~SettingsEffectGIMPHueSaturation() override;

    // Every range, exactly: a NaN value equals nothing.
    bool operator==(const SettingsEffectGIMPHueSaturation& other) const;
    bool operator!=(const SettingsEffectGIMPHueSaturation& other) const { return !(*this == other); }

    // A range outside the enumeration throws std::out_of_range.
    float GetHue(HueRange range) const;
    void SetHue(HueRange range, float hue);
    float GetLightness(HueRange range) const;
    void SetLightness(HueRange range, float lightness);
    float GetSaturation(HueRange range) const;
    void SetSaturation(HueRange range, float saturation);

    float GetIntensity() const;
    void SetIntensity(float intensity);
    float GetOverlap() const;
    void SetOverlap(float overlap);

private:
    using PerRange = std::array<float, kRangeCount>;

    PerRange m_hue{};
    PerRange m_lightness{};
    PerRange m_saturation{};
    float m_intensity = 1.0f;
    float m_overlap = 0.0f;
};

} // namespace Proc
