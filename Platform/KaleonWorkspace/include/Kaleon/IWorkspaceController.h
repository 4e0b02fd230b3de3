#pragma once

#include "KaleonWorkspaceExport.h"
#include "PhotoCore/IStatisticsEventHandler.h"

#include <QString>

#include <memory>
#include <string>

namespace PhotoCore {
class ICoreEventHandler;
}

namespace Kaleon {

// The session of a workspace: the open documents and their state.
class KALEON_WORKSPACE_EXPORT IWorkspaceSession
{
public:
    virtual ~IWorkspaceSession();
    virtual std::string GetName() const = 0;
    virtual void Save() = 0;
    // Called once a stored session has been asked for again.
    virtual void OnRestoreRequested() = 0;
};

// What the users of a workspace may ask of it.
class KALEON_WORKSPACE_EXPORT IWorkspaceController
{
public:
    virtual ~IWorkspaceController();
    // Not owned; must outlive the controller's use of it.
    virtual void SetCoreEventHandler(PhotoCore::ICoreEventHandler* handler) = 0;
    virtual PhotoCore::IStatisticsEventHandler* GetStatisticsHandler() = 0;
    // Empty while no document has a file.
    virtual QString GetCurrentFilePath() const = 0;
    // Adds the parameters that describe the current document.
    virtual void FillStatisticsParams(PhotoCore::ParamListString& params) const = 0;
    virtual std::shared_ptr<IWorkspaceSession> GetCurrentSession() = 0;
};

} // namespace Kaleon
