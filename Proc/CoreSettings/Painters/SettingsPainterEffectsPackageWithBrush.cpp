/*
 * Saves and loads the two shared objects of a package painter with brush through custom
 * field-table entries that run after the package painter's own step. Loading never edits the
 * stored objects. It builds new ones and then swaps the pointers in, so copies that share the old
 * objects keep them unchanged.
 */
#include "Painters/SettingsPainterEffectsPackageWithBrush.h"

#include "EffectSettings.h"
#include "Painters/PainterFields.h"
#include "SettingsEffectMaskBlender.h"

namespace PhotoCore {

template <>
struct FieldTable<SettingsPainterEffectsPackageWithBrush>
{
    using R = SettingsPainterEffectsPackageWithBrush;

    static void WriteInitial(const R& painter, PropertyTree::Map& map, std::string_view key, const WriteOptions&)
    {
        // A null pointer writes no key, and an absent key on load keeps the current settings.
        if (painter.m_initialEffectSettings)
            painter.m_initialEffectSettings->Serialize(map[key]);
    }
    static void ReadInitial(R& painter, const PropertyTree::Map& map, std::string_view key, const ReadOptions&)
    {
        const auto it = map.find(key);
        if (it == map.end())
            return;
        // The package settings always hold a mask-blender record.
        const SettingsEffectMaskBlender start =
            painter.m_initialEffectSettings
                ? dynamic_cast<const SettingsEffectMaskBlender&>(painter.m_initialEffectSettings->GetEffectSettings())
                : SettingsEffectMaskBlender();
        // A new object is built because the stored one is const and may be shared with copies.
        const auto fresh = EffectsPackageWithBrushSettings::Create(start);
        fresh->Deserialize(it->second);
        // The pointer is assigned only after Deserialize returns, so a load that throws keeps the
        // old settings.
        painter.m_initialEffectSettings = fresh;
    }

    // "defaultName" carries "defaultSetting" with it.
    static void WriteDefault(const R& painter, PropertyTree::Map& map, std::string_view key, const WriteOptions&)
    {
        const auto& [name, effect] = painter.m_defaultSetting;
        // An empty name writes neither key, even when an effect is set, so such an effect is not
        // saved.
        if (name.empty())
            return;
        map[key] = PropertyTree(PropertyTreeScalar(name));
        EffectSettings::SerializePtr(map["defaultSetting"], effect);
    }
    static void ReadDefault(R& painter, const PropertyTree::Map& map, std::string_view key, const ReadOptions&)
    {
        const auto it = map.find(key);
        if (it == map.end())
            return;
        it->second.getScalar().convertTo(painter.m_defaultSetting.first);
        // The effect is loaded into a local, so the member changes only once DeserializePtr
        // succeeds.
        std::shared_ptr<IEffectSettings> effect;
        EffectSettings::DeserializePtr(map.at("defaultSetting"), effect);
        painter.m_defaultSetting.second = std::move(effect);
    }

    // Entry order sets the order of reading and writing: the initial settings come before the
    // default.
    static constexpr auto kEntries = std::make_tuple(MakeCustom<R>("initialSettings", &ReadInitial, &WriteInitial),
                                                     MakeCustom<R>("defaultName", &ReadDefault, &WriteDefault));
};

void SettingsPainterEffectsPackageWithBrush::Serialize(PropertyTree& tree) const
{
    SettingsPainterEffectsPackage::Serialize(tree);
    WriteFields(*this, tree, kPainterWrite);
}

void SettingsPainterEffectsPackageWithBrush::Deserialize(const PropertyTree& tree)
{
    SettingsPainterEffectsPackage::Deserialize(tree);
    ReadFields(*this, tree.getMap(), kPainterRead);
}

} // namespace PhotoCore
