#pragma once

#include "Proc/ProcSettingsExport.h"
#include "Proc/Settings.h"
#include "Proc/SettingsEffectShapeMask.h"

#include <cstdint>
#include <string>

namespace Proc {

// Parameters of the tilt-shift: the band that stays sharp, how much the rest is blurred and
// how much the band is sharpened.
// Note: the band starts as a horizontal rectangle a quarter of the frame high, not as a
// default-constructed mask.
class PROC_SETTINGS_EXPORT SettingsEffectTiltShift : public SettingsRecord<SettingsEffectTiltShift>
{
public:
    static const std::string CLASS_ID;

    SettingsEffectTiltShift();
    SettingsEffectTiltShift(const SettingsEffectTiltShift&) = default;
    SettingsEffectTiltShift& operator=(const SettingsEffectTiltShift&) = default;
    ~SettingsEffectTiltShift() override;

    bool operator==(const SettingsEffectTiltShift& other) const;
    bool operator!=(const SettingsEffectTiltShift& other) const { return !(*this == other); }

    // Plain loads and stores: no clamping.
    const SettingsEffectShapeMask& GetAlpha() const { return m_alpha; }
    void SetAlpha(const SettingsEffectShapeMask& alpha) { m_alpha = alpha; }
    std::int32_t GetBlur() const { return m_blur; }
    void SetBlur(std::int32_t blur) { m_blur = blur; }
    std::int32_t GetSharpen() const { return m_sharpen; }
    void SetSharpen(std::int32_t sharpen) { m_sharpen = sharpen; }

private:
    SettingsEffectShapeMask m_alpha;
    std::int32_t m_blur = 8;
    std::int32_t m_sharpen = 0;
};

} // namespace Proc
