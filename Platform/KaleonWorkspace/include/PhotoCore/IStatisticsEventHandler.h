#pragma once

#include "KaleonWorkspaceExport.h"

#include <map>
#include <string>

namespace PhotoCore {

// Parameters of a usage-statistics event, by key.
using ParamListString = std::map<std::string, std::string>;

// Receives usage-statistics events; called on the thread that publishes them.
class KALEON_WORKSPACE_EXPORT IStatisticsEventHandler
{
public:
    virtual void OnStatisticsEvent(const std::string& name, const ParamListString& params) = 0;
    virtual ~IStatisticsEventHandler();

    static constexpr const char* NAME_SAVE_CLICK = "saveClick";
    static constexpr const char* NAME_FILE_OPEN_ERROR = "fileOpenError";
    static constexpr const char* NAME_HOTKEY_WINDOW = "hotkeyWindow";
    // Where a command came from.
    static constexpr const char* VAL_BAND_SOURCE_MENU = "menu";
};

} // namespace PhotoCore
