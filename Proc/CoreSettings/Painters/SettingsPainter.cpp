/*
 * Implements the base painter: its tree form, a custom reader and writer for the mode name, and
 * the factories and clone, all of which build plain SettingsPainter objects. Serialize and
 * Deserialize handle the field table first and the owning tool's keys second, in the same tree.
 */
#include "Painters/SettingsPainter.h"

#include "Painters/PainterFields.h"

namespace PhotoCore {

template <>
struct FieldTable<SettingsPainter>
{
    using R = SettingsPainter;

    // The mode is cleared before a present key is read, so a "coreMode" that is no text
    // fails with the mode already empty.
    static void ReadMode(R& painter, const PropertyTree::Map& map, std::string_view key, const ReadOptions&)
    {
        painter.m_coreMode.clear();
        if (const auto it = map.find(key); it != map.end())
            it->second.getScalar().convertTo(painter.m_coreMode);
    }
    static void WriteMode(const R& painter, PropertyTree::Map& map, std::string_view key, const WriteOptions&)
    {
        // Skipping an empty mode pairs with ReadMode, which clears the mode when the key is
        // absent, so an empty mode round-trips without a key.
        if (!painter.m_coreMode.empty())
            map[key] = PropertyTree(PropertyTreeScalar(painter.m_coreMode));
    }

    static constexpr auto kEntries = std::make_tuple(KALEON_REQUIRED_FIELD(R, m_drawingTool),
                                                     MakeCustom<R>("coreMode", &ReadMode, &WriteMode));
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
    // Fields are read before the tool, so a throwing field read leaves the tool part unchanged.
    ReadFields(*this, tree.getMap(), kPainterRead);
    DeserializeTool(tree);
}

std::shared_ptr<ISettingsPainter> SettingsPainter::Clone() const
{
    // Uses the copy constructor, so the statistic settings and the mode are copied along with the
    // drawing tool.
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
