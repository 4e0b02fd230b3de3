/*
 * Holds the luma balance's three integer adjustments and its auto-contrast flag. Equality,
 * emptiness and saving each cover all four, and the setters store values unchanged.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "FieldTable.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace Proc {

// Parameters of the luma balance.
class EFFECT_SETTINGS_EXPORT SettingsEffectBalanceLuma : public SettingsRecord<SettingsEffectBalanceLuma>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_BALANCE_LUMA";

    SettingsEffectBalanceLuma() = default;
    SettingsEffectBalanceLuma(const SettingsEffectBalanceLuma&) = default;
    SettingsEffectBalanceLuma& operator=(const SettingsEffectBalanceLuma&) = default;
    ~SettingsEffectBalanceLuma() override;

    // Compares all four members exactly, the flag included.
    bool operator==(const SettingsEffectBalanceLuma& other) const
    {
        return m_shadows == other.m_shadows && m_highlights == other.m_highlights && m_exposure == other.m_exposure
            && m_autoContrast == other.m_autoContrast;
    }
    bool operator!=(const SettingsEffectBalanceLuma& other) const { return !(*this == other); }

    // Empty only when nothing would change. For example, shadows 0, highlights 0 and exposure 5 is
    // not empty, and neither is all zeros with auto-contrast on. A default record is empty.
    bool IsEmpty() const override { return m_shadows == 0 && m_highlights == 0 && m_exposure == 0 && !m_autoContrast; }

    std::int32_t GetShadows() const { return m_shadows; }
    void SetShadows(std::int32_t shadows) { m_shadows = shadows; }
    std::int32_t GetHighlights() const { return m_highlights; }
    void SetHighlights(std::int32_t highlights) { m_highlights = highlights; }
    std::int32_t GetExposure() const { return m_exposure; }
    void SetExposure(std::int32_t exposure) { m_exposure = exposure; }
    bool GetAutoContrast() const { return m_autoContrast; }
    void SetAutoContrast(bool autoContrast) { m_autoContrast = autoContrast; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectBalanceLuma>;

    // All zero with the flag off, so a freshly built record counts as empty.
    std::int32_t m_shadows = 0;
    std::int32_t m_highlights = 0;
    std::int32_t m_exposure = 0;
    bool m_autoContrast = false;
};

} // namespace Proc

template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectBalanceLuma>
{
    using R = Proc::SettingsEffectBalanceLuma;
    // All four are read straight into members, skipping the setters, and the entries follow
    // declaration order.
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(R, m_shadows), KALEON_FIELD(R, m_highlights),
                                                     KALEON_FIELD(R, m_exposure), KALEON_FIELD(R, m_autoContrast));
};
