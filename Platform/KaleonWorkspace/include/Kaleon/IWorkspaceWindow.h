#pragma once

#include "KaleonWorkspaceExport.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>

class QAction;
class QMenu;

namespace Kaleon {

class IWorkspaceController;
class IWorkspaceUser;

// The editing area as the rest of the editor sees it. GUI thread only.
class KALEON_WORKSPACE_EXPORT IWorkspaceWindow
{
public:
    // Menu-action type of the actions that belong in the Edit menu.
    static constexpr int EDIT_MENU_ACTIONS = 48;

    using TempDirCallback = std::function<void(bool)>;

    virtual ~IWorkspaceWindow();

    // Users are not owned; each must stay alive while the window lives, or is told the
    // controller later through SetWorkspaceController.
    virtual void AddWorkspaceUser(IWorkspaceUser* user) = 0;
    // Hands controller to every user, now and to later ones; an empty one gives the window's own.
    virtual void Initialize(const std::shared_ptr<IWorkspaceController>& controller) = 0;

    // Moves the temporary files from last to current; callback, if it runs, runs before return.
    virtual void ChangeTempDir(const QString& last, const QString& current, TempDirCallback callback) = 0;
    // False when the user keeps unsaved changes; true when the window may close.
    virtual bool DiscardUnsavedChanges() = 0;
    virtual void ScaleImageToFitNoIncrease() = 0;

    virtual void SetFileInfoUIAction(QAction* action) = 0;
    virtual QList<QAction*> GetActions(int menuActionType) const = 0;
    virtual void EditMainMenuSetup(QMenu* menu) = 0;
    // The names of the workspace's own hot-key groups, for the shortcut editor.
    virtual QStringList GetHotkeyGroups() const = 0;

    // Shows the picture; on failure returns the reason, for a person, and keeps what was shown.
    virtual QString OpenFile(const QString& path) = 0;
    // Empty while no picture has a file.
    virtual QString CurrentFilePath() const = 0;
    // The size in pixels of the picture shown; empty while none is.
    virtual QSize ImageSize() const = 0;
};

} // namespace Kaleon
