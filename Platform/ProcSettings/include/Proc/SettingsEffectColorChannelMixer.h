#pragma once

#include "Proc/ProcSettingsExport.h"
#include "Proc/Settings.h"

#include <string>

namespace Proc {

// Colour channel mixer: a four-by-four matrix over R, G, B and A, the identity by default.
// The coefficients are reached directly.
class PROC_SETTINGS_EXPORT SettingsEffectColorChannelMixer : public SettingsRecord<SettingsEffectColorChannelMixer>
{
public:
    static const std::string CLASS_ID;

    SettingsEffectColorChannelMixer() = default;
    SettingsEffectColorChannelMixer(const SettingsEffectColorChannelMixer&) = default;
    SettingsEffectColorChannelMixer& operator=(const SettingsEffectColorChannelMixer&) = default;
    ~SettingsEffectColorChannelMixer() override;

    bool operator==(const SettingsEffectColorChannelMixer& other) const;
    bool operator!=(const SettingsEffectColorChannelMixer& other) const { return !(*this == other); }

    double m_RR = 1.0;
    double m_RG = 0.0;
    double m_RB = 0.0;
    double m_RA = 0.0;
    double m_GR = 0.0;
    double m_GG = 1.0;
    double m_GB = 0.0;
    double m_GA = 0.0;
    double m_BR = 0.0;
    double m_BG = 0.0;
    double m_BB = 1.0;
    double m_BA = 0.0;
    double m_AR = 0.0;
    double m_AG = 0.0;
    double m_AB = 0.0;
    double m_AA = 1.0;
};

} // namespace Proc
