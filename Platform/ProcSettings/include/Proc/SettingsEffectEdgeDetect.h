#pragma once

#include "Proc/ProcSettingsExport.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace Proc {

// Parameters of the edge detection: how edges are drawn and the two hysteresis thresholds.
class PROC_SETTINGS_EXPORT SettingsEffectEdgeDetect : public SettingsRecord<SettingsEffectEdgeDetect>
{
public:
    enum Mode : std::int32_t { None = 0, Wires = 1, Colormix = 2 };

    static const std::string CLASS_ID;

    SettingsEffectEdgeDetect() = default;
    SettingsEffectEdgeDetect(const SettingsEffectEdgeDetect&) = default;
    SettingsEffectEdgeDetect& operator=(const SettingsEffectEdgeDetect&) = default;
    ~SettingsEffectEdgeDetect() override;

    bool operator==(const SettingsEffectEdgeDetect& other) const;
    bool operator!=(const SettingsEffectEdgeDetect& other) const { return !(*this == other); }

    // Plain loads and stores: no clamping, no check that the mode is a named one.
    Mode GetMode() const { return m_mode; }
    void SetMode(Mode mode) { m_mode = mode; }
    double GetLowThreshold() const { return m_lowThreshold; }
    void SetLowThreshold(double threshold) { m_lowThreshold = threshold; }
    double GetHighThreshold() const { return m_highThreshold; }
    void SetHighThreshold(double threshold) { m_highThreshold = threshold; }

private:
    Mode m_mode = Wires;
    double m_lowThreshold = 0.25;
    double m_highThreshold = 0.75;
};

} // namespace Proc
