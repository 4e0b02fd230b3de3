#pragma once

#include "Proc/ProcSettingsExport.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace Proc {

// Rotation by whole quarter turns.
class PROC_SETTINGS_EXPORT SettingsEffectTranspose : public SettingsRecord<SettingsEffectTranspose>
{
public:
    enum Angle : std::int32_t { NoRotation = 0, Angle_90 = 1, Angle_180 = 2, Angle_270 = 3 };

    static const std::string CLASS_ID;

    SettingsEffectTranspose() = default;
    SettingsEffectTranspose(const SettingsEffectTranspose&) = default;
    SettingsEffectTranspose& operator=(const SettingsEffectTranspose&) = default;
    ~SettingsEffectTranspose() override;

    bool operator==(const SettingsEffectTranspose& other) const { return m_angle == other.m_angle; }
    bool operator!=(const SettingsEffectTranspose& other) const { return !(*this == other); }

    Angle GetAngle() const { return m_angle; }
    // Stores the angle modulo 4; the remainder keeps the sign of the value given.
    void SetAngle(Angle angle) { m_angle = static_cast<Angle>(static_cast<std::int32_t>(angle) % 4); }
    // One quarter turn further, always onto one of the four enumerators: a negative angle
    // left by SetAngle counts as its positive equivalent (-3 is Angle_90, so it turns to Angle_180).
    void AddAngle90() { m_angle = static_cast<Angle>((static_cast<std::int32_t>(m_angle) % 4 + 5) % 4); }

private:
    Angle m_angle = NoRotation;
};

} // namespace Proc
