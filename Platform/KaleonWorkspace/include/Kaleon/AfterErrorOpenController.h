#pragma once

#include "Kaleon/IWorkspaceUser.h"
#include "KaleonWorkspaceExport.h"

#include <QObject>

namespace Kaleon {

// Decides what the workspace shows after a file failed to open; a user of the workspace.
class KALEON_WORKSPACE_EXPORT AfterErrorOpenController : public QObject, public IWorkspaceUser
{
    Q_OBJECT

public:
    explicit AfterErrorOpenController(QObject* parent);
    ~AfterErrorOpenController() override;

    // Whether a workspace controller is alive now.
    bool HasWorkspace() const;
};

} // namespace Kaleon
