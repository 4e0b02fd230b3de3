#pragma once

#include "Proc/ProcSettingsExport.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace Proc {

// Parameters of the emboss: the light's offset and whether the colours are kept.
class PROC_SETTINGS_EXPORT SettingsEffectEmboss : public SettingsRecord<SettingsEffectEmboss>
{
public:
    static const std::string CLASS_ID;

    SettingsEffectEmboss() = default;
    SettingsEffectEmboss(const SettingsEffectEmboss&) = default;
    SettingsEffectEmboss& operator=(const SettingsEffectEmboss&) = default;
    ~SettingsEffectEmboss() override;

    bool operator==(const SettingsEffectEmboss& other) const;
    bool operator!=(const SettingsEffectEmboss& other) const { return !(*this == other); }

    // Plain loads and stores: no clamping.
    std::int32_t GetX() const { return m_x; }
    void SetX(std::int32_t x) { m_x = x; }
    std::int32_t GetY() const { return m_y; }
    void SetY(std::int32_t y) { m_y = y; }
    bool GetColored() const { return m_colored; }
    void SetColored(bool colored) { m_colored = colored; }

private:
    std::int32_t m_x = 2;
    std::int32_t m_y = 2;
    bool m_colored = false;
};

} // namespace Proc
