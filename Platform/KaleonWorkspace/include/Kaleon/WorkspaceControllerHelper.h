#pragma once

#include "KaleonWorkspaceExport.h"
#include "ioPath.h"

#include <QString>

#include <memory>
#include <string>

namespace Proc {
class ICoreFactories;
}

namespace Kaleon {

class IWorkspaceController;
class IWorkspaceWindow;
class StatisticsEventHandler;

// Joins the program to the workspace: makes the workspace's controller (whose current session is
// the picture shown, saved for the next start while "Save last session" is ticked) and hands it
// to the window's users, opens files asked for, and receives the file lists that other modules
// emit on the named-signal bus under SET_FILE_LIST ("1OnSetFileList(const QStringList&)"). GUI
// thread.
class KALEON_WORKSPACE_EXPORT WorkspaceControllerHelper
{
public:
    struct Initializer
    {
        // Not owned; may be null.
        const Proc::ICoreFactories* factories = nullptr;
        // Null gives the helper a handler of its own.
        std::shared_ptr<StatisticsEventHandler> statisticsHandler;
    };

    explicit WorkspaceControllerHelper(const Initializer& initializer);
    ~WorkspaceControllerHelper();
    WorkspaceControllerHelper(const WorkspaceControllerHelper&) = delete;
    WorkspaceControllerHelper& operator=(const WorkspaceControllerHelper&) = delete;

    // Binds the helper to the window (a QObject; a window that is destroyed is let go), hands it
    // the controller and opens a file asked for before. The first call joins the bus.
    void Initialize(IWorkspaceWindow* window);
    // Opens the file in the window now, or once Initialize has given one. A file that cannot be
    // opened is logged; nothing modal is shown. The workspace window of this library is given the
    // name's bytes, which need not be valid text in the locale's encoding, and reads the file on a
    // worker (WorkspaceWindow::BeginOpen): the outcome is logged when the read ends, and a file
    // asked for meanwhile takes the place of the one being read. Another window, whose interface
    // takes text, is given the name as text and opens it before the call returns.
    void AddFileToOpen(const ioPath& file);
    // Tells that the file is not opened, for reason (translated, the end of "\"name\" cannot be
    // opened: reason"), as a refused AddFileToOpen tells it: logged, and said in the workspace
    // window of this library. It takes the place of a session being read, as a file opened does.
    void RefuseFile(const ioPath& file, const QString& reason);
    // The picture viewer has no tools: the name is kept and logged.
    void ActivateTool(const std::string& tool);
    // Opens the picture that the session file names (its first line, UTF-8), as AddFileToOpen
    // does. Why the session cannot come back is logged, once: none stored or no file, a file that
    // is no regular file or cannot be read, no workspace, or its picture gone; a picture that
    // exists but is refused once it is read (a folder that cannot be entered, a file that cannot be
    // read or is no picture) is refused as AddFileToOpen refuses one, the window saying why. Never
    // waits for another program: a session file it holds under a lease (a sync client's, a file
    // server's) is read on a worker once it lets go, and is dropped should another picture be
    // asked for meanwhile. Until the picture shows or is refused, the session saved at a quit stays
    // as it was stored.
    void RestoreSession(const ioPath& sessionFile, const std::string& sessionId);

    // Never null.
    StatisticsEventHandler* GetStatisticsHandler() const;
    std::shared_ptr<IWorkspaceController> GetController() const;
    const Proc::ICoreFactories* GetCoreFactories() const;
    std::string GetActiveTool() const;

private:
    class FileListReceiver;
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace Kaleon
