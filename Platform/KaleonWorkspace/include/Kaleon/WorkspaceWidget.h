#pragma once

#include "KaleonWorkspaceExport.h"

#include <QWidget>

namespace Kaleon {

// The base of the workspace's top widgets.
class KALEON_WORKSPACE_EXPORT WorkspaceWidget : public QWidget
{
    Q_OBJECT

public:
    explicit WorkspaceWidget(QWidget* parent);
    ~WorkspaceWidget() override;

signals:
    // The user asks for the last session again.
    void restoreLastSession();
};

} // namespace Kaleon
