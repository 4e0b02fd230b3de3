#pragma once

#include "CoreSettingsGlobal.h"
#include "EffectsPackageWithBrushSettings.h"
#include "FieldTable.h"
#include "IEffectSettings.h"
#include "Painters/SettingsPainterEffectsPackage.h"

#include <memory>
#include <string>
#include <utility>

namespace PhotoCore {

// A package painter with the package settings the tool started from (an effects package with
// brush) and one named default setting. Both objects are immutable and shared: copies share
// them, and a setter or a loaded tree replaces them with other objects. Used only as a base;
// no class id of its own.
class CORE_SETTINGS_EXPORT SettingsPainterEffectsPackageWithBrush : public SettingsPainterEffectsPackage
{
public:
    using DefaultSetting = std::pair<std::string, std::shared_ptr<const IEffectSettings>>;

    SettingsPainterEffectsPackageWithBrush() = default;

    // The package painter's keys; "initialSettings" when set (the package settings' own keys,
    // no class id); "defaultName" and "defaultSetting" (the effect with its class id under
    // "name", or a null tree) when the name is not empty.
    void Serialize(PropertyTree& tree) const override;
    // The package painter's keys. A present "initialSettings" gives new package settings,
    // started from the current record and read with absent keys at their defaults. A present
    // "defaultName" sets the name, then requires "defaultSetting" (std::out_of_range "invalid
    // map<K, T> key") and loads a new effect from it; a load failure leaves the new name beside
    // the old effect. Absent keys keep the members.
    void Deserialize(const PropertyTree& tree) override;

    std::shared_ptr<const EffectsPackageWithBrushSettings> GetInitialEffectSettings()
    {
        return m_initialEffectSettings;
    }
    void SetInitialEffectSettings(std::shared_ptr<const EffectsPackageWithBrushSettings> settings)
    {
        m_initialEffectSettings = std::move(settings);
    }
    const DefaultSetting& GetDefaultSetting() const { return m_defaultSetting; }
    void SetDefaultSetting(const DefaultSetting& setting) { m_defaultSetting = setting; }

private:
    friend struct FieldTable<SettingsPainterEffectsPackageWithBrush>;

    std::shared_ptr<const EffectsPackageWithBrushSettings> m_initialEffectSettings;
    DefaultSetting m_defaultSetting;
};

} // namespace PhotoCore
