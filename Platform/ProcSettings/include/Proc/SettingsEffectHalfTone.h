/*
 * Holds half-tone settings as a copyable value record: a background and a dot colour, two double
 * sizes, a threshold and an integer angle. The colours have getters but no setters, so outside
 * copying only the befriended field table for this class can write them; the other fields have
 * plain accessors.
 */
#pragma once

#include "Proc/Color.h"
#include "Proc/ProcSettingsExport.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace PhotoCore {
// Declared here only so the class can name it as a friend without including its definition.
template <class R>
struct FieldTable;
} // namespace PhotoCore

namespace Proc {

// The half-tone effect: dots of one colour on a background of another.
class PROC_SETTINGS_EXPORT SettingsEffectHalfTone : public SettingsRecord<SettingsEffectHalfTone>
{
public:
    static const std::string CLASS_ID;

    SettingsEffectHalfTone() = default;
    SettingsEffectHalfTone(const SettingsEffectHalfTone&) = default;
    SettingsEffectHalfTone& operator=(const SettingsEffectHalfTone&) = default;
    ~SettingsEffectHalfTone() override;

    bool operator==(const SettingsEffectHalfTone& other) const;
    bool operator!=(const SettingsEffectHalfTone& other) const { return !(*this == other); }

    Color GetBackgroundColor() const { return m_backgroundColor; }
    Color GetDotColor() const { return m_dotColor; }
    double GetColourSize() const { return m_colourSize; }
    void SetColourSize(double size) { m_colourSize = size; }
    double GetDotSize() const { return m_dotSize; }
    void SetDotSize(double size) { m_dotSize = size; }
    double GetThreshold() const { return m_threshold; }
    void SetThreshold(double threshold) { m_threshold = threshold; }
    std::int32_t GetAngle() const { return m_angle; }
    void SetAngle(std::int32_t angle) { m_angle = angle; }

private:
    // The effect settings store the two colours directly.
    friend struct PhotoCore::FieldTable<SettingsEffectHalfTone>;

    // The background defaults to 0xFF in all four components, while the dot colour takes whatever
    // Color's default constructor gives.
    Color m_backgroundColor{0xFF, 0xFF, 0xFF, 0xFF};
    Color m_dotColor;
    double m_colourSize = 4.0;
    double m_dotSize = 4.0;
    double m_threshold = 0.5;
    std::int32_t m_angle = 45;
};

} // namespace Proc
