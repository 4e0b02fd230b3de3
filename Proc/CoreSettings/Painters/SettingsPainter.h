#pragma once

#include "CoreSettingsGlobal.h"
#include "FieldTable.h"
#include "Interfaces/ISettingsPainter.h"
#include "StatisticSettings.h"

#include <memory>
#include <string>

namespace PhotoCore {

// The base of every painter: a drawing-tool name, the usage statistics (never saved) and a
// mode name, beside the owning tool. Also the class of what the intermediate painter
// classes clone into.
class CORE_SETTINGS_EXPORT SettingsPainter : public ISettingsPainter
{
public:
    // "typePaintEmpty", the id of every class without one of its own; not registered.
    static const std::string CLASS_ID;

    SettingsPainter() = default;

    // Both give a new default SettingsPainter.
    static std::shared_ptr<ISettingsPainter> Create();
    static std::shared_ptr<ISettingsPainter> CreateBase();

    const std::string& GetClassId() const override;
    // Writes "drawingTool" always, "coreMode" when it is not empty, then "ToolName" (and
    // "PreserveToolId" when false), beside what the tree holds.
    void Serialize(PropertyTree& tree) const override;
    // "drawingTool" and "ToolName" are required (std::out_of_range "invalid map<K, T> key");
    // an absent "coreMode" clears the mode. What was read before a failure stays. The
    // statistic settings keep their value.
    void Deserialize(const PropertyTree& tree) override;
    // A plain SettingsPainter copied from this object's SettingsPainter part.
    std::shared_ptr<ISettingsPainter> Clone() const override;
    // Does nothing.
    void Reset() override;
    const std::string& GetDrawingToolName() const override;
    const StatisticSettings& GetStatisticSettings() const override;
    // Null: the base painter keeps no blend settings.
    Blender::IBlenderSettingsSetter* GetBlenderSettingsSetter() override;
    const Blender::IBlenderSettingsSetter* GetBlenderSettingsSetter() const override;
    void SetDrawingToolName(const std::string& name) override;
    void SetStatisticSettings(const StatisticSettings& settings) override;

    const std::string& GetModeName() const { return m_coreMode; }
    void SetModeName(const std::string& mode) { m_coreMode = mode; }

private:
    friend struct FieldTable<SettingsPainter>;

    std::string m_drawingTool;
    StatisticSettings m_statisticSettings;
    std::string m_coreMode;
};

} // namespace PhotoCore
