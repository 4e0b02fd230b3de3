/*
 * Describes a shaped mask as a settings record: the shape, a threshold mode, a centre, size and
 * rotation, a threshold, a foreground and a background 8-bit value, and a tilt for each. All
 * fields are unclamped get/set pairs. The only derived query compares the foreground and
 * background values.
 */
#pragma once

#include "Proc/ProcSettingsExport.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace Proc {

// A shaped mask: where an effect applies fully (foreground) and where not at all (background).
class PROC_SETTINGS_EXPORT SettingsEffectShapeMask : public SettingsRecord<SettingsEffectShapeMask>
{
public:
    // Enumerators have fixed int32 values, so the setters accept any cast value without a check.
    enum Shape : std::int32_t { Circle = 0, Ellipse = 1, Square = 2, Rectangle = 3 };
    enum ThresholdMode : std::int32_t { ShapeSizeBased = 0, FrameSizeBased = 1 };

    static const std::string CLASS_ID;

    SettingsEffectShapeMask() = default;
    SettingsEffectShapeMask(const SettingsEffectShapeMask&) = default;
    SettingsEffectShapeMask& operator=(const SettingsEffectShapeMask&) = default;
    ~SettingsEffectShapeMask() override;

    bool operator==(const SettingsEffectShapeMask& other) const;
    bool operator!=(const SettingsEffectShapeMask& other) const { return !(*this == other); }

    // A uniform mask: the effect applies equally everywhere.
    bool IsForegroundOnly() const { return m_foreground == m_background; }

    Shape GetShape() const { return m_shape; }
    void SetShape(Shape shape) { m_shape = shape; }
    ThresholdMode GetThresholdMode() const { return m_thresholdMode; }
    void SetThresholdMode(ThresholdMode mode) { m_thresholdMode = mode; }
    double GetX() const { return m_x; }
    void SetX(double x) { m_x = x; }
    double GetY() const { return m_y; }
    void SetY(double y) { m_y = y; }
    double GetWidth() const { return m_width; }
    void SetWidth(double width) { m_width = width; }
    double GetHeight() const { return m_height; }
    void SetHeight(double height) { m_height = height; }
    double GetThreshold() const { return m_threshold; }
    void SetThreshold(double threshold) { m_threshold = threshold; }
    double GetRotationAngle() const { return m_rotationAngle; }
    void SetRotationAngle(double angle) { m_rotationAngle = angle; }
    std::uint8_t GetForeground() const { return m_foreground; }
    void SetForeground(std::uint8_t value) { m_foreground = value; }
    std::uint8_t GetBackground() const { return m_background; }
    void SetBackground(std::uint8_t value) { m_background = value; }
    double GetForegroundTilt() const { return m_foregroundTilt; }
    void SetForegroundTilt(double tilt) { m_foregroundTilt = tilt; }
    double GetBackgroundTilt() const { return m_backgroundTilt; }
    void SetBackgroundTilt(double tilt) { m_backgroundTilt = tilt; }

private:
    // A default mask is an ellipse, not the first enumerator Circle.
    Shape m_shape = Ellipse;
    ThresholdMode m_thresholdMode = ShapeSizeBased;
    // The centre defaults to 0.5, 0.5 and the size to 1.0 by 1.0; no setter clamps them.
    double m_x = 0.5;
    double m_y = 0.5;
    double m_width = 1.0;
    double m_height = 1.0;
    // Threshold, rotation and both tilts start at 0.0.
    double m_threshold = 0.0;
    double m_rotationAngle = 0.0;
    // Foreground 255 and background 0 by default, so IsForegroundOnly is false. Setting both to
    // 128 makes it true, as does any other equal pair.
    std::uint8_t m_foreground = 255;
    std::uint8_t m_background = 0;
    double m_foregroundTilt = 0.0;
    double m_backgroundTilt = 0.0;
};

} // namespace Proc
