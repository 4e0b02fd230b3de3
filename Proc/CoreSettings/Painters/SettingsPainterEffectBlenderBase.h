#pragma once

#include "CoreSettingsGlobal.h"
#include "EffectsSettings.h"
#include "FieldTable.h"
#include "Painters/SettingsPainterSelBrushNonIndexed.h"

namespace PhotoCore {

// The effect blender tools: an opacity painter with a whole effects list, saved under "core"
// in the list's own form. Copies have their own list (its copy clones the effects). Used
// only as a base; no class id of its own.
class CORE_SETTINGS_EXPORT SettingsPainterEffectBlenderBase : public SettingsPainterSelBrushNonIndexed
{
public:
    SettingsPainterEffectBlenderBase() = default;

    // The opacity painter's keys, then "core" always, also for an empty list.
    void Serialize(PropertyTree& tree) const override;
    // The opacity painter's keys, then "core", which is required (std::out_of_range
    // "invalid map<K, T> key"); the list's load failures propagate.
    void Deserialize(const PropertyTree& tree) override;

    EffectsSettings& GetEffectsSettings() { return m_effectsSettings; }
    const EffectsSettings& GetEffectsSettings() const { return m_effectsSettings; }
    void SetEffectsSettings(const EffectsSettings& settings) { m_effectsSettings = settings; }

private:
    friend struct FieldTable<SettingsPainterEffectBlenderBase>;

    EffectsSettings m_effectsSettings;
};

} // namespace PhotoCore
