#pragma once

#include "CoreSettingsGlobal.h"
#include "FieldTable.h"
#include "PhotoUtil/ISerializable.h"
#include "ToolsId.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace PhotoCore {

// The effects package, preset and effect behind an effects list, with the owning tool. The
// tool is copied but neither serialised nor compared.
class CORE_SETTINGS_EXPORT EffectsSettingsPackage : public ToolsId, public PhotoUtil::ISerializable
{
public:
    EffectsSettingsPackage() = default;
    EffectsSettingsPackage(const EffectsSettingsPackage&) = default;
    EffectsSettingsPackage(EffectsSettingsPackage&&) = default;
    EffectsSettingsPackage& operator=(const EffectsSettingsPackage&) = default;
    EffectsSettingsPackage& operator=(EffectsSettingsPackage&&) = default;
    ~EffectsSettingsPackage() override;

    const std::string& GetPackageName() const { return m_packageName; }
    void SetPackageName(const std::string& name) { m_packageName = name; }
    std::uint32_t GetPackageIndex() const { return m_packageIndex; }
    void SetPackageIndex(std::uint32_t index) { m_packageIndex = index; }
    const std::string& GetPresetName() const { return m_presetName; }
    void SetPresetName(const std::string& name) { m_presetName = name; }
    std::uint32_t GetPresetGroupIndex() const { return m_presetGroupIndex; }
    void SetPresetGroupIndex(std::uint32_t index) { m_presetGroupIndex = index; }
    const std::string& GetDrawingToolName() const { return m_drawingTool; }
    void SetDrawingToolName(const std::string& name) { m_drawingTool = name; }
    std::uint32_t GetEffectIndex() const { return m_effectIndex; }
    void SetEffectIndex(std::uint32_t index) { m_effectIndex = index; }
    std::int32_t GetBlendSource() const { return m_blendSource; }
    void SetBlendSource(std::int32_t source) { m_blendSource = source; }

    // Empties the tree and writes the fields that differ from a default package.
    void Serialize(PropertyTree& tree) const override;
    // The tree must be a map; absent keys take the default package's values. The tool
    // is left alone.
    void Deserialize(const PropertyTree& tree) override;
    // False for anything but a package; the seven fields otherwise.
    bool operator==(const PhotoUtil::ISerializable& other) const override;

private:
    friend struct FieldTable<EffectsSettingsPackage>;

    auto asTuple() const
    {
        return std::tie(m_packageName, m_packageIndex, m_presetName, m_presetGroupIndex, m_drawingTool, m_effectIndex,
                        m_blendSource);
    }

    std::string m_packageName;
    std::uint32_t m_packageIndex = 0xFFFFFFFF;
    std::string m_presetName;
    std::uint32_t m_presetGroupIndex = 0xFFFFFFFF;
    std::string m_drawingTool;
    std::uint32_t m_effectIndex = 0xFFFFFFFF;
    std::int32_t m_blendSource = 0;
};

template <>
struct FieldTable<EffectsSettingsPackage>
{
    using R = EffectsSettingsPackage;
    static constexpr auto kEntries =
        std::make_tuple(KALEON_FIELD(R, m_packageName), KALEON_FIELD(R, m_packageIndex), KALEON_FIELD(R, m_presetName),
                        KALEON_FIELD(R, m_presetGroupIndex), KALEON_FIELD(R, m_drawingTool),
                        KALEON_FIELD(R, m_effectIndex), KALEON_FIELD(R, m_blendSource));
};

} // namespace PhotoCore
