#pragma once

#include "CoreSettingsGlobal.h"
#include "CustomFrameSettings.h"
#include "EffectsSettings.h"
#include "FieldTable.h"
#include "GeneralFrameSettings.h"
#include "IEffectSettings.h"
#include "MementoSettings.h"
#include "PassThroughSettings.h"
#include "PhotoUtil/ISerializable.h"

#include <memory>

namespace PhotoCore {

// The whole settings record of one edited image, the root of the core-settings tree. The
// value members are copied deeply; the optional custom frame is shared, never changed in
// place, and cloned by copies.
class CORE_SETTINGS_EXPORT SettingsCore : public PhotoUtil::ISerializable
{
public:
    SettingsCore();
    // The effects list holds a clone of the effect (none for an empty pointer).
    explicit SettingsCore(const std::shared_ptr<const IEffectSettings>& effect);
    // The effects list holds this very effect; an empty pointer becomes an empty entry.
    explicit SettingsCore(const std::shared_ptr<IEffectSettings>& effect);
    SettingsCore(const SettingsCore& other);
    SettingsCore& operator=(const SettingsCore& other);
    ~SettingsCore() override;

    const PassThroughSettings& SettingsPassThrough() const { return m_passThroughSettings; }
    PassThroughSettings& SettingsPassThrough() { return m_passThroughSettings; }
    const EffectsSettings& SettingsEffects() const { return m_effectSettings; }
    EffectsSettings& SettingsEffects() { return m_effectSettings; }
    const GeneralFrameSettings& SettingsGeneral() const { return m_generalFrameSettings; }
    GeneralFrameSettings& SettingsGeneral() { return m_generalFrameSettings; }
    const MementoSettings& SettingsMemento() const { return m_mementoSettings; }
    MementoSettings& SettingsMemento() { return m_mementoSettings; }

    std::shared_ptr<const CustomFrameSettings> GetCustomFrameSettings() const { return m_customFrameSettings; }
    // Shares the object; an empty pointer removes the custom frame.
    void SetCustomFrameSettings(const std::shared_ptr<CustomFrameSettings>& settings);

    // Writes "passThroughSettings", "effectSettings", "generalFrameSettings",
    // "mementoSettings" and, when set, "customFrameSettings", each member into its own
    // sub-tree; other keys of the tree stay.
    void Serialize(PropertyTree& tree) const override;
    // Reads the four required sub-trees in that order (std::out_of_range "invalid map<K, T>
    // key" for a missing one, with the earlier members already read), then a present
    // "customFrameSettings" into a new object stored before it reads; an absent one keeps
    // the current custom frame.
    void Deserialize(const PropertyTree& tree) override;

private:
    friend struct FieldTable<SettingsCore>;

    PassThroughSettings m_passThroughSettings;
    EffectsSettings m_effectSettings;
    GeneralFrameSettings m_generalFrameSettings;
    std::shared_ptr<const CustomFrameSettings> m_customFrameSettings;
    MementoSettings m_mementoSettings;
};

} // namespace PhotoCore
