#pragma once

#include "KaleonWorkspaceExport.h"

#include <memory>

namespace Kaleon {

class IWorkspaceController;

// Something the workspace hands its controller to; it holds it weakly.
class KALEON_WORKSPACE_EXPORT IWorkspaceUser
{
public:
    virtual void SetWorkspaceController(const std::weak_ptr<IWorkspaceController>& controller);
    virtual ~IWorkspaceUser();

protected:
    // The controller while it lives. Gone: an empty pointer, or, when required, std::logic_error
    // "The WorkspaceController is not defined." with the call stack on the next lines.
    std::shared_ptr<IWorkspaceController> GetWorkspaceController(bool required) const;

private:
    std::weak_ptr<IWorkspaceController> m_controller;
};

} // namespace Kaleon
