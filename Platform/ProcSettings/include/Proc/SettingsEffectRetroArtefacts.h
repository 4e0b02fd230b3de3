/*
 * Holds the film-artefact parameters as a settings record: two on/off switches, three unsigned
 * amounts and an intensity. Only the intensity has a setter. The switches and amounts are
 * read-only to callers, so outside the class itself only the befriended FieldTable can change
 * them.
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

// Artefacts of old film: shaking, vignetting, grain, scratches and a roller track, scaled by
// an intensity.
class PROC_SETTINGS_EXPORT SettingsEffectRetroArtefacts : public SettingsRecord<SettingsEffectRetroArtefacts>
{
public:
    static const std::string CLASS_ID;

    SettingsEffectRetroArtefacts() = default;
    SettingsEffectRetroArtefacts(const SettingsEffectRetroArtefacts&) = default;
    SettingsEffectRetroArtefacts& operator=(const SettingsEffectRetroArtefacts&) = default;
    ~SettingsEffectRetroArtefacts() override;

    bool operator==(const SettingsEffectRetroArtefacts& other) const;
    bool operator!=(const SettingsEffectRetroArtefacts& other) const { return !(*this == other); }

    bool GetShake() const { return m_shake; }
    bool GetVignetting() const { return m_vignetting; }
    // The amounts as stored, before the intensity scales them.
    std::uint32_t GetGrain() const { return m_grain; }
    std::uint32_t GetScratches() const { return m_scratches; }
    std::uint32_t GetRollerTrack() const { return m_rollerTrack; }
    float GetIntensity() const { return m_intensity; }
    void SetIntensity(float intensity) { m_intensity = intensity; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectRetroArtefacts>;

    // Both switches start false.
    bool m_shake = false;
    bool m_vignetting = false;
    // The three amounts default to 0 and are unsigned, so none can hold a negative value.
    std::uint32_t m_grain = 0;
    std::uint32_t m_scratches = 0;
    std::uint32_t m_rollerTrack = 0;
    // Defaults to 1.0 and is stored as given, with no clamping.
    float m_intensity = 1.0f;
};

} // namespace Proc
