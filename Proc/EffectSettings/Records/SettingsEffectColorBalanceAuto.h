/*
 * Holds the automatic colour balance's two switches and an integer exposure as a settings record.
 * The setters store values as given, and equality compares all three. IsEmpty is true only when
 * both switches are off and the exposure is zero. The friend declaration lets
 * FieldTable<SettingsEffectColorBalanceAuto> reach the private members.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "FieldTable.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace Proc {

// Parameters of the automatic colour balance; the adjuster nests one.
class EFFECT_SETTINGS_EXPORT SettingsEffectColorBalanceAuto : public SettingsRecord<SettingsEffectColorBalanceAuto>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_COLOR_BALANCE_AUTO";

    SettingsEffectColorBalanceAuto() = default;
    SettingsEffectColorBalanceAuto(const SettingsEffectColorBalanceAuto&) = default;
    SettingsEffectColorBalanceAuto& operator=(const SettingsEffectColorBalanceAuto&) = default;
    ~SettingsEffectColorBalanceAuto() override;

    bool operator==(const SettingsEffectColorBalanceAuto& other) const
    {
        return m_whiteBalance == other.m_whiteBalance && m_lightBalance == other.m_lightBalance
            && m_exposure == other.m_exposure;
    }
    bool operator!=(const SettingsEffectColorBalanceAuto& other) const { return !(*this == other); }

    // One active part is enough to make it non-empty: both switches off with exposure -1 is not
    // empty.
    bool IsEmpty() const override { return !m_whiteBalance && !m_lightBalance && m_exposure == 0; }

    bool GetWhiteBalance() const { return m_whiteBalance; }
    void SetWhiteBalance(bool whiteBalance) { m_whiteBalance = whiteBalance; }
    bool GetLightBalance() const { return m_lightBalance; }
    void SetLightBalance(bool lightBalance) { m_lightBalance = lightBalance; }
    std::int32_t GetExposure() const { return m_exposure; }
    void SetExposure(std::int32_t exposure) { m_exposure = exposure; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectColorBalanceAuto>;

    // All three defaults are the off values, so a fresh record is empty.
    bool m_whiteBalance = false;
    bool m_lightBalance = false;
    std::int32_t m_exposure = 0;
};

} // namespace Proc
