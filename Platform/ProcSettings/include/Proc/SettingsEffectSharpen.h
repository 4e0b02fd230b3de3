/*
 * Holds a single sharpening level as a settings record, defaulting to 0.5.
 */
#pragma once

#include "Proc/ProcSettingsExport.h"
#include "Proc/Settings.h"

#include <string>

namespace Proc {

// Sharpening: one level.
class PROC_SETTINGS_EXPORT SettingsEffectSharpen : public SettingsRecord<SettingsEffectSharpen>
{
public:
    static const std::string CLASS_ID;

    SettingsEffectSharpen() = default;
    SettingsEffectSharpen(const SettingsEffectSharpen&) = default;
    SettingsEffectSharpen& operator=(const SettingsEffectSharpen&) = default;
    ~SettingsEffectSharpen() override;

    // Exact double comparison: a NaN level makes a record unequal to itself, and 0.0 equals -0.0.
    bool operator==(const SettingsEffectSharpen& other) const { return m_level == other.m_level; }
    bool operator!=(const SettingsEffectSharpen& other) const { return !(*this == other); }

    double GetLevel() const { return m_level; }
    // Defined out of line, unlike the getter.
    void SetLevel(double level);

private:
    double m_level = 0.5;
};

} // namespace Proc
