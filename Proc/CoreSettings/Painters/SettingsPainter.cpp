#include "Painters/SettingsPainter.h"

#include "Painters/PainterFields.h"

namespace PhotoCore {

template <>
struct FieldTable<SettingsPainter>
{
    using R = SettingsPainter;
    static constexpr auto kEntries =
        std::make_tuple(MakeRequiredField<R, &R::m_drawingTool>("drawingTool"), KALEON_FIELD(R, m_coreMode));
};

std::shared_ptr<ISettingsPainter> SettingsPainter::Create()
{
    return std::make_shared<SettingsPainter>();
}

std::shared_ptr<ISettingsPainter> SettingsPainter::CreateBase()
{
    return Create();
}

const std::string& SettingsPainter::GetClassId() const
{
    return CLASS_ID;
}

void SettingsPainter::Serialize(PropertyTree& tree) const
{
    WriteFields(*this, tree, kPainterWrite);
    SerializeTool(tree);
}

void SettingsPainter::Deserialize(const PropertyTree& tree)
{
    ReadFields(*this, tree.getMap(), kPainterRead);
    DeserializeTool(tree);
}

std::shared_ptr<ISettingsPainter> SettingsPainter::Clone() const
{
    return std::make_shared<SettingsPainter>(*this);
}

void SettingsPainter::Reset()
{
}

const std::string& SettingsPainter::GetDrawingToolName() const
{
    return m_drawingTool;
}

const StatisticSettings& SettingsPainter::GetStatisticSettings() const
{
    return m_statisticSettings;
}

Blender::IBlenderSettingsSetter* SettingsPainter::GetBlenderSettingsSetter()
{
    return nullptr;
}

const Blender::IBlenderSettingsSetter* SettingsPainter::GetBlenderSettingsSetter() const
{
    return nullptr;
}

void SettingsPainter::SetDrawingToolName(const std::string& name)
{
    m_drawingTool = name;
}

void SettingsPainter::SetStatisticSettings(const StatisticSettings& settings)
{
    m_statisticSettings = settings;
}

} // namespace PhotoCore
