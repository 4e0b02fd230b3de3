/*
 * Holds the two values of the oil-paint effect, a brush radius and an intensity, as a settings
 * record compared field by field. The intensity has a getter and a setter, but the radius has only
 * a getter, so apart from the class itself only the befriended FieldTable can write it.
 */
#pragma once

#include "Proc/ProcSettingsExport.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace PhotoCore {
template <class R>
struct FieldTable;
} // namespace PhotoCore

namespace Proc {

// The oil-paint effect: a brush radius scaled by an intensity.
class PROC_SETTINGS_EXPORT SettingsEffectOilPaint : public SettingsRecord<SettingsEffectOilPaint>
{
public:
    static const std::string CLASS_ID;

    SettingsEffectOilPaint() = default;
    SettingsEffectOilPaint(const SettingsEffectOilPaint&) = default;
    SettingsEffectOilPaint& operator=(const SettingsEffectOilPaint&) = default;
    ~SettingsEffectOilPaint() override;

    bool operator==(const SettingsEffectOilPaint& other) const
    {
        // Exact float comparison: a NaN intensity makes a record unequal even to itself.
        return m_radius == other.m_radius && m_intensity == other.m_intensity;
    }
    bool operator!=(const SettingsEffectOilPaint& other) const { return !(*this == other); }

    // The radius as stored, before the intensity scales it.
    std::int32_t GetRadius() const { return m_radius; }
    float GetIntensity() const { return m_intensity; }
    void SetIntensity(float intensity) { m_intensity = intensity; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectOilPaint>;

    // Defaults to 3 and has no public setter.
    std::int32_t m_radius = 3;
    float m_intensity = 1.0f;
};

} // namespace Proc
