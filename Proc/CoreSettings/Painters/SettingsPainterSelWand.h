#pragma once

#include "CoreSettingsGlobal.h"
#include "Painters/RegisteredPainter.h"
#include "Painters/SettingsPainterColorBrush.h"
#include "Proc/SettingsEffectFloodFill.h"
#include "Proc/SettingsEffectMorphology.h"

#include <cstdint>
#include <string>

namespace PhotoCore {

// The magic wand: a colour brush with its flood-fill and morphology parameters. Those four
// are copied but never saved: a wand loaded from a tree keeps its own, a new one the defaults
// (connectivity 4, the default morphology, hole size 0, sensitivity 10).
class CORE_SETTINGS_EXPORT SettingsPainterSelWand
    : public RegisteredPainter<SettingsPainterSelWand, SettingsPainterColorBrush>
{
public:
    // "typePaintSelWand".
    static const std::string CLASS_ID;

    const std::string& GetClassId() const override;
    // This object.
    SettingsPainterSelWand* GetSelWand() override;
    const SettingsPainterSelWand* GetSelWand() const override;

    Proc::SettingsEffectFloodFill::Connectivity GetConnectivity() const { return m_connectivity; }
    void SetConnectivity(Proc::SettingsEffectFloodFill::Connectivity connectivity) { m_connectivity = connectivity; }
    const Proc::SettingsEffectMorphology& GetMorphologySettings() const { return m_morphology; }
    void SetMorphologySettings(const Proc::SettingsEffectMorphology& morphology) { m_morphology = morphology; }
    int GetHoleSize() const { return m_holeSize; }
    void SetHoleSize(int holeSize) { m_holeSize = holeSize; }
    int GetSensitivity() const { return m_sensitivity; }
    void SetSensitivity(int sensitivity) { m_sensitivity = sensitivity; }

private:
    Proc::SettingsEffectFloodFill::Connectivity m_connectivity = Proc::SettingsEffectFloodFill::Connectivity4;
    Proc::SettingsEffectMorphology m_morphology;
    std::int32_t m_holeSize = 0;
    std::int32_t m_sensitivity = 10;
};

} // namespace PhotoCore
