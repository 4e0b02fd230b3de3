#pragma once

#include "CoreSettingsGlobal.h"

#include <cstdint>
#include <string>

namespace PhotoCore {

// The editor tool that owns a settings object (an effects package, a painter, a shape).
class CORE_SETTINGS_EXPORT IToolsId
{
public:
    enum Value : std::int32_t {
        NONE = -1,
        ADJUST = 0,
        AUTO_RESTORER = 1,
        EFFECTS = 2,
        COPYPASTE = 3,
        OBJECT_ERASE = 4,
        BACKGROUND_ERASE = 5,
        TEXT = 6,
        SCIENCE = 7,
        RETOUCH = 8,
        TRANSFORMCROP = 9,
        STUB = 10,
    };

    virtual ~IToolsId();

    virtual const IToolsId& GetCurrentTool() const = 0;
    virtual Value GetCurrentToolID() const = 0;
    virtual void SetCurrentTool(Value tool) = 0;
    virtual void SetCurrentTool(const IToolsId& tool) = 0;
    virtual bool GetPreserveToolIdOnUndo() const = 0;
    virtual void SetPreserveToolIdOnUndo(bool preserve) = 0;

    // The tool named exactly (case-sensitive) by name; NONE for an empty or unknown name.
    static Value GetToolID(const std::string& name);
    // The tool's name from the tool table; "NONE" for a value outside the table.
    static const std::string& GetToolName(Value tool);

protected:
    IToolsId() = default;
    IToolsId(const IToolsId&) = default;
    IToolsId& operator=(const IToolsId&) = default;
};

} // namespace PhotoCore
