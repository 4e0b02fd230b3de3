#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "FieldTable.h"
#include "Proc/SettingsEffectRetroArtefacts.h"

namespace PhotoCore {

// Grain, scratches and roller track are saved as stored, not scaled by the intensity, so
// that saving and loading do not compound the intensity.
template <>
struct FieldTable<Proc::SettingsEffectRetroArtefacts>
{
    using R = Proc::SettingsEffectRetroArtefacts;
    static constexpr auto kEntries = std::make_tuple(
        KALEON_FIELD(R, m_shake), KALEON_FIELD(R, m_vignetting), KALEON_FIELD(R, m_grain), KALEON_FIELD(R, m_scratches),
        KALEON_FIELD(R, m_rollerTrack), MakeAccessor<R>("intensity", &R::SetIntensity, &R::GetIntensity));
};

// The retro artefacts.
class EFFECT_SETTINGS_EXPORT RetroArtefactsSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectRetroArtefacts, RetroArtefactsSettings>
{
public:
    explicit RetroArtefactsSettings(
        const Proc::SettingsEffectRetroArtefacts& settings = Proc::SettingsEffectRetroArtefacts());
    RetroArtefactsSettings(const RetroArtefactsSettings& other);
    RetroArtefactsSettings& operator=(const RetroArtefactsSettings& other);
    ~RetroArtefactsSettings() override;
};

} // namespace PhotoCore
