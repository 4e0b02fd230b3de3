/*
 * Record of manual colour balance, with int fields that all start at 0 except the gamma weight,
 * which starts at 50. Only the hue setter changes its input; the other inline setters store the
 * value as given. Saturation and the overall gamma have out-of-line accessors. SettingsRecord adds
 * the class id, Clone and type-checked IsEqualTo.
 */
#pragma once

#include "Proc/ProcSettingsExport.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace Proc {

// Manual colour balance: brightness, contrast, saturation, hue and four gammas.
class PROC_SETTINGS_EXPORT SettingsEffectColorBalance : public SettingsRecord<SettingsEffectColorBalance>
{
public:
    static const std::string CLASS_ID;

    SettingsEffectColorBalance() = default;
    SettingsEffectColorBalance(const SettingsEffectColorBalance&) = default;
    SettingsEffectColorBalance& operator=(const SettingsEffectColorBalance&) = default;
    ~SettingsEffectColorBalance() override;

    bool operator==(const SettingsEffectColorBalance& other) const;
    bool operator!=(const SettingsEffectColorBalance& other) const { return !(*this == other); }

    // Empty when every value is at its default.
    bool IsEmpty() const override;

    int GetBrightness() const { return m_brightness; }
    void SetBrightness(int brightness) { m_brightness = brightness; }
    int GetContrast() const { return m_contrast; }
    void SetContrast(int contrast) { m_contrast = contrast; }
    int GetSaturation() const;
    void SetSaturation(int saturation);
    int GetHue() const { return m_hue; }
    // Wraps into -180..179, keeping 180 itself; computed in 64 bits so no value overflows.
    void SetHue(int hue)
    {
        // The formula would map 180 to -180, so 180 is kept by hand.
        if (hue == 180) {
            m_hue = 180;
            return;
        }
        // C++ % keeps the sign of the left operand, so shifted is in -359..359; adding 360 before
        // the second % makes it non-negative. For example, 190 gives 10 and then -170, while -190
        // gives -10, then 350, then 170.
        const std::int64_t shifted = (static_cast<std::int64_t>(hue) + 180) % 360;
        m_hue = static_cast<int>((shifted + 360) % 360 - 180);
    }
    int GetGamma() const;
    void SetGamma(int gamma);
    int GetGammaRed() const { return m_gammaRed; }
    void SetGammaRed(int gamma) { m_gammaRed = gamma; }
    int GetGammaGreen() const { return m_gammaGreen; }
    void SetGammaGreen(int gamma) { m_gammaGreen = gamma; }
    int GetGammaBlue() const { return m_gammaBlue; }
    void SetGammaBlue(int gamma) { m_gammaBlue = gamma; }
    int GetGammaWeight() const { return m_gammaWeight; }
    void SetGammaWeight(int weight) { m_gammaWeight = weight; }

private:
    int m_brightness = 0;
    int m_contrast = 0;
    int m_saturation = 0;
    int m_hue = 0;
    int m_gamma = 0;
    int m_gammaRed = 0;
    int m_gammaGreen = 0;
    int m_gammaBlue = 0;
    // Unlike the other fields, the default is 50 rather than 0, which IsEmpty has to treat as the
    // default.
    int m_gammaWeight = 50;
};

} // namespace Proc
