#pragma once

#include "KaleonWorkspaceExport.h"
#include "PhotoCore/IStatisticsEventHandler.h"

#include <exception>
#include <string>

namespace PhotoCore {

// Receives the image core's error reports.
class KALEON_WORKSPACE_EXPORT ICoreEventHandler
{
public:
    // An error of the core with the statistics event that reports it.
    struct ThrowEvent
    {
        std::exception_ptr exception;
        std::string name;
        ParamListString params;
    };

    virtual void Throw(const ThrowEvent& event) = 0;
    virtual ~ICoreEventHandler();
};

} // namespace PhotoCore
