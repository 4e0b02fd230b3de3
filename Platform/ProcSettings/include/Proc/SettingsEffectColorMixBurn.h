/*
 * Holds the single strength of a colour mix burn as a copyable value record whose equality
 * compares that strength exactly.
 */
#pragma once

#include "Proc/ProcSettingsExport.h"
#include "Proc/Settings.h"

#include <string>

namespace Proc {

// Colour mix burn: one strength.
class PROC_SETTINGS_EXPORT SettingsEffectColorMixBurn : public SettingsRecord<SettingsEffectColorMixBurn>
{
public:
    static const std::string CLASS_ID;

    SettingsEffectColorMixBurn() = default;
    SettingsEffectColorMixBurn(const SettingsEffectColorMixBurn&) = default;
    SettingsEffectColorMixBurn& operator=(const SettingsEffectColorMixBurn&) = default;
    ~SettingsEffectColorMixBurn() override;

    // Uses plain ==, so two records whose strengths are both NaN compare unequal.
    bool operator==(const SettingsEffectColorMixBurn& other) const { return m_strength == other.m_strength; }
    bool operator!=(const SettingsEffectColorMixBurn& other) const { return !(*this == other); }

    double GetStrength() const { return m_strength; }
    void SetStrength(double strength);

private:
    double m_strength = 0.5;
};

} // namespace Proc
