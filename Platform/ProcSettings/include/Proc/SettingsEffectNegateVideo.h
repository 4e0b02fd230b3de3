#pragma once

#include "Proc/ProcSettingsExport.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace Proc {

// Negative: the channels to invert, as a mask of Channel flags.
class PROC_SETTINGS_EXPORT SettingsEffectNegateVideo : public SettingsRecord<SettingsEffectNegateVideo>
{
public:
    enum Channel : std::int32_t {
        Red = 1,
        Green = 2,
        Blue = 4,
        Alpha = 8,
    };

    static const std::string CLASS_ID;

    SettingsEffectNegateVideo() = default;
    SettingsEffectNegateVideo(const SettingsEffectNegateVideo&) = default;
    SettingsEffectNegateVideo& operator=(const SettingsEffectNegateVideo&) = default;
    ~SettingsEffectNegateVideo() override;

    // The whole mask, bits without a channel included.
    bool operator==(const SettingsEffectNegateVideo& other) const { return m_channels == other.m_channels; }
    bool operator!=(const SettingsEffectNegateVideo& other) const { return !(*this == other); }

    // Plain loads and stores of the whole mask.
    std::int32_t GetChannels() const { return m_channels; }
    void SetChannels(std::int32_t channels) { m_channels = channels; }

private:
    std::int32_t m_channels = Red | Green | Blue;
};

} // namespace Proc
