/*
 * Record of the radial, linear or custom-traced blur: a mode, two double coordinates, a strength,
 * an angle and a list of trace points, with defaults from the member initialisers. SettingsRecord
 * adds the class id, Clone and type-checked IsEqualTo.
 */
#pragma once

#include "Proc/ProcSettingsExport.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Proc {

// Parameters of the radial (or linear, or traced) blur.
class PROC_SETTINGS_EXPORT SettingsEffectBlurRadial : public SettingsRecord<SettingsEffectBlurRadial>
{
public:
    enum Mode : std::int32_t { Radial = 0, Linear = 1, Custom = 2 };

    // One point of a custom trace.
    struct Point
    {
        std::int32_t m_x = 0;
        std::int32_t m_y = 0;

        bool operator==(const Point& other) const { return m_x == other.m_x && m_y == other.m_y; }
        bool operator!=(const Point& other) const { return !(*this == other); }
    };

    static const std::string CLASS_ID;

    SettingsEffectBlurRadial() = default;
    SettingsEffectBlurRadial(const SettingsEffectBlurRadial&) = default;
    SettingsEffectBlurRadial& operator=(const SettingsEffectBlurRadial&) = default;
    ~SettingsEffectBlurRadial() override;

    // Every member exactly, the trace point by point in order.
    bool operator==(const SettingsEffectBlurRadial& other) const;
    bool operator!=(const SettingsEffectBlurRadial& other) const { return !(*this == other); }

    Mode GetMode() const { return m_mode; }
    void SetMode(Mode mode) { m_mode = mode; }
    double GetX() const { return m_x; }
    void SetX(double x) { m_x = x; }
    double GetY() const { return m_y; }
    void SetY(double y) { m_y = y; }
    double GetStrength() const { return m_strength; }
    void SetStrength(double strength) { m_strength = strength; }
    double GetAngle() const { return m_angle; }
    void SetAngle(double angle) { m_angle = angle; }
    const std::vector<Point>& GetTrace() const { return m_trace; }
    // Copies the caller's vector; the mode is not checked, so a trace is kept even outside Custom
    // mode.
    void SetTrace(const std::vector<Point>& trace) { m_trace = trace; }

private:
    Mode m_mode = Radial;
    // Stored without range checks; X, Y and strength all start at 0.5.
    double m_x = 0.5;
    double m_y = 0.5;
    double m_strength = 0.5;
    double m_angle = 0.0;
    std::vector<Point> m_trace;
};

} // namespace Proc
