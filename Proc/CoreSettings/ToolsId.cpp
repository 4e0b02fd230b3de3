/*
 * Holds a tool id and its preserve-on-undo flag, and maps both onto keys of the host's tree
 * through a field table. ToolName is converted by the tool registry's name lookup in each
 * direction, and PreserveToolId is a plain field. SerializeTool and DeserializeTool run
 * WriteFields and ReadFields over that table. Setting a tool by value builds a fresh ToolsId, so
 * the flag takes that tool's default.
 */
#include "ToolsId.h"

#include <set>

namespace PhotoCore {

template <>
struct FieldTable<ToolsId>
{
    static void ReadToolName(ToolsId& tools, const PropertyTree::Map& map, std::string_view key, const ReadOptions&)
    {
        std::string name;
        map.at(key).getScalar().convertTo(name);
        // The name goes through GetToolID, so a name the registry does not know becomes NONE
        // instead of failing.
        tools.m_currentTool = IToolsId::GetToolID(name);
    }
    static void WriteToolName(const ToolsId& tools, PropertyTree::Map& map, std::string_view key, const WriteOptions&)
    {
        map[key] = PropertyTree(PropertyTreeScalar(IToolsId::GetToolName(tools.m_currentTool)));
    }

    // The flag's default is true, so skipping defaults writes it only when false.
    static constexpr auto kEntries =
        std::make_tuple(MakeCustom<ToolsId>("ToolName", &ReadToolName, &WriteToolName),
                        MakeField<ToolsId>("PreserveToolId", &ToolsId::m_preserveToolIdOnUndo));
};

ToolsId::ToolsId(Value tool)
    : m_currentTool(tool)
    , m_preserveToolIdOnUndo(DefaultPreserveToolIdOnUndo(tool))
{
}

ToolsId::~ToolsId() = default;

bool ToolsId::DefaultPreserveToolIdOnUndo(Value tool)
{
    // The tools whose flag starts false; none so far.
    static const std::set<Value> notPreserved;
    // While the set is empty, every tool, NONE included, gets true.
    return notPreserved.count(tool) == 0;
}

const IToolsId& ToolsId::GetCurrentTool() const
{
    return *this;
}

IToolsId::Value ToolsId::GetCurrentToolID() const
{
    return m_currentTool;
}

void ToolsId::SetCurrentTool(Value tool)
{
    SetCurrentTool(ToolsId(tool));
}

void ToolsId::SetCurrentTool(const IToolsId& tool)
{
    m_currentTool = tool.GetCurrentToolID();
    m_preserveToolIdOnUndo = tool.GetPreserveToolIdOnUndo();
}

bool ToolsId::GetPreserveToolIdOnUndo() const
{
    return m_preserveToolIdOnUndo;
}

void ToolsId::SetPreserveToolIdOnUndo(bool preserve)
{
    m_preserveToolIdOnUndo = preserve;
}

void ToolsId::SerializeTool(PropertyTree& tree) const
{
    // The second option skips fields that hold their default, which is why a true PreserveToolId
    // is left out of the tree.
    WriteFields(*this, tree, WriteOptions{false, true});
}

void ToolsId::DeserializeTool(const PropertyTree& tree)
{
    ReadFields(*this, tree.getMap(), ReadOptions{false});
}

} // namespace PhotoCore
