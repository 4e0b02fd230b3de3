#pragma once

#include "Proc/ProcSettingsExport.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace Proc {

// Posterisation: a palette flag, a seed, a number of colours and an intensity.
class PROC_SETTINGS_EXPORT SettingsEffectPosterize : public SettingsRecord<SettingsEffectPosterize>
{
public:
    static const std::string CLASS_ID;

    SettingsEffectPosterize() = default;
    SettingsEffectPosterize(const SettingsEffectPosterize&) = default;
    SettingsEffectPosterize& operator=(const SettingsEffectPosterize&) = default;
    ~SettingsEffectPosterize() override;

    // Exact: a NaN intensity equals nothing.
    bool operator==(const SettingsEffectPosterize& other) const;
    bool operator!=(const SettingsEffectPosterize& other) const { return !(*this == other); }

    // Plain loads and stores.
    bool IsPal() const { return m_isPal; }
    void SetPal(bool isPal) { m_isPal = isPal; }
    std::int32_t GetSeed() const { return m_seed; }
    void SetSeed(std::int32_t seed) { m_seed = seed; }
    int GetColorsNumber() const { return m_colors; }
    void SetColorsNumber(int colors);
    float GetIntensity() const { return m_intensity; }
    void SetIntensity(float intensity);

private:
    bool m_isPal = false;
    std::int32_t m_seed = 1;
    int m_colors = 8;
    float m_intensity = 1.0f;
};

} // namespace Proc
