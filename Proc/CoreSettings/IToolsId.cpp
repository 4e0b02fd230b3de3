/*
 * Maps tool values to and from their names through one twelve-entry table built on first use. Both
 * lookups scan the table from the start. Both fall back to the NONE row, so the name lookup always
 * returns a reference that stays valid.
 */
#include "IToolsId.h"

#include <array>
#include <utility>

namespace PhotoCore {

namespace {

using ToolTable = std::array<std::pair<IToolsId::Value, std::string>, 12>;

// NONE first: it is also the name of every value outside the table.
const ToolTable& Tools()
{
    // A function-local static is built once, on the first call, and its strings live until exit.
    // That is what lets GetToolName hand out references.
    static const ToolTable table{{
        {IToolsId::NONE, "NONE"},
        {IToolsId::ADJUST, "ADJUST"},
        {IToolsId::AUTO_RESTORER, "AUTO_RESTORER"},
        {IToolsId::EFFECTS, "EFFECTS"},
        {IToolsId::COPYPASTE, "COPYPASTE"},
        {IToolsId::OBJECT_ERASE, "OBJECT_ERASE"},
        {IToolsId::BACKGROUND_ERASE, "BACKGROUND_ERASE"},
        {IToolsId::TEXT, "TEXT"},
        {IToolsId::SCIENCE, "SCIENCE"},
        {IToolsId::RETOUCH, "RETOUCH"},
        {IToolsId::TRANSFORMCROP, "TRANSFORMCROP"},
        {IToolsId::STUB, "STUB"},
    }};
    return table;
}

} // namespace

IToolsId::~IToolsId() = default;

IToolsId::Value IToolsId::GetToolID(const std::string& name)
{
    if (name.empty())
        return NONE;
    for (const auto& [value, toolName] : Tools()) {
        if (toolName == name)
            return value;
    }
    return NONE;
}

const std::string& IToolsId::GetToolName(Value tool)
{
    for (const auto& [value, toolName] : Tools()) {
        if (value == tool)
            return toolName;
    }
    // For example, GetToolName(static_cast<Value>(42)) matches no row and returns the first row's
    // name, "NONE". This only holds while NONE stays first.
    return Tools().front().second;
}

} // namespace PhotoCore
