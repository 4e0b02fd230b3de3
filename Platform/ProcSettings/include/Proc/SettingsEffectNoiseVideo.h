#pragma once

#include "Proc/ProcSettingsExport.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace Proc {

// Parameters of the video noise effect. There is no default record: every noise record
// is built from a strength and a method.
class PROC_SETTINGS_EXPORT SettingsEffectNoiseVideo : public SettingsRecord<SettingsEffectNoiseVideo>
{
public:
    enum Method : std::int32_t {
        Gaussian = 0,
        MultiplicativeGaussianNoise = 1,
        Uniform = 2,
        Impulse = 3,
        Laplacian = 4,
        Poisson = 5,
    };

    static const std::string CLASS_ID;

    // The integer is the strength; the seed starts at 0.
    SettingsEffectNoiseVideo(std::int32_t strength, Method method);
    SettingsEffectNoiseVideo(const SettingsEffectNoiseVideo&) = default;
    SettingsEffectNoiseVideo& operator=(const SettingsEffectNoiseVideo&) = default;
    ~SettingsEffectNoiseVideo() override;

    bool operator==(const SettingsEffectNoiseVideo& other) const;
    bool operator!=(const SettingsEffectNoiseVideo& other) const { return !(*this == other); }

    // Plain loads and stores: no clamping, no check that the method is a named one.
    Method GetMethod() const { return m_method; }
    void SetMethod(Method method) { m_method = method; }
    std::int32_t GetSeed() const { return m_seed; }
    void SetSeed(std::int32_t seed) { m_seed = seed; }
    std::int32_t GetStrength() const { return m_strength; }
    void SetStrength(std::int32_t strength) { m_strength = strength; }

private:
    Method m_method;
    std::int32_t m_seed = 0;
    std::int32_t m_strength;
};

} // namespace Proc
