#pragma once

#include "CoreSettingsGlobal.h"
#include "FieldTable.h"
#include "IToolsId.h"
#include "PropertyTree.h"

namespace PhotoCore {

// Stores the owning tool of its host and writes it into the host's own map, under
// "ToolName" and "PreserveToolId".
class CORE_SETTINGS_EXPORT ToolsId : public IToolsId
{
public:
    explicit ToolsId(Value tool = NONE);
    ToolsId(const ToolsId&) = default;
    ToolsId(ToolsId&&) = default;
    ToolsId& operator=(const ToolsId&) = default;
    ToolsId& operator=(ToolsId&&) = default;
    ~ToolsId() override;

    // This object.
    const IToolsId& GetCurrentTool() const override;
    Value GetCurrentToolID() const override;
    // Goes through the IToolsId overload with a ToolsId of the value, so that a host's
    // override sees every change; the flag returns to the tool's default (true).
    void SetCurrentTool(Value tool) override;
    // Takes the other's tool, then its flag.
    void SetCurrentTool(const IToolsId& tool) override;
    bool GetPreserveToolIdOnUndo() const override;
    void SetPreserveToolIdOnUndo(bool preserve) override;

protected:
    // Writes "ToolName" always and "PreserveToolId" (false) only for a false flag, beside
    // the host's other keys.
    void SerializeTool(PropertyTree& tree) const;
    // "ToolName" is required (std::out_of_range "invalid map<K, T> key"); an unknown name
    // reads as NONE. An absent "PreserveToolId" keeps the flag.
    void DeserializeTool(const PropertyTree& tree);

private:
    friend struct FieldTable<ToolsId>;

    static bool DefaultPreserveToolIdOnUndo(Value tool);

    Value m_currentTool;
    bool m_preserveToolIdOnUndo;
};

} // namespace PhotoCore
