#pragma once

#include "CommandLine.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>
#include <functional>
#include <map>

namespace Kaleon {

class WorkspaceControllerHelper;
class WorkspaceWindow;

// The photos named at the start, of which the first that the window can show shows. The photo the
// command line took opens first; should the window refuse it once it has read it, the photos named
// after it open in turn, each once the one before is refused. Each refused so is logged as passed
// over, with the window's reason. When none shows, the window names each photo named with why it
// does not show, in the order named (those the command line passed over are read for it, but for
// one another program holds, which would be waited for). A picture asked for meanwhile by other
// means (the system's request, a session) ends the turn. GUI thread.
class StartPhotos : public QObject
{
public:
    // window: the workspace window that reads the photos on its worker; with none, only the photo
    // taken opens, as openFirst opens it.
    StartPhotos(WorkspaceControllerHelper& workspace, WorkspaceWindow* window);
    ~StartPhotos() override;

    // Opens line's photos, line.inputFile through openFirst (which may send it on the bus), the
    // others through the workspace. A turn under way is given up.
    void Start(const CommandLine& line, const std::function<void()>& openFirst);

private:
    struct Photo
    {
        ioPath file;
        bool held = false;
        // Its place in the order named.
        std::size_t position = 0;
        // Passed over by the command line's check: read only to tell why.
        bool checked = false;
    };

    void OnOpenEnded(const QByteArray& path, const QString& error);
    // Opens the next photo to try, or, none left, says why none shows.
    void OpenNext();

    WorkspaceControllerHelper& m_workspace;
    QPointer<WorkspaceWindow> m_window;
    std::deque<Photo> m_toOpen;
    // The photo whose read the turn waits for, as the window names it.
    Photo m_awaited;
    QByteArray m_awaitedPath;
    bool m_active = false;
    struct Refused
    {
        QString text;
        // Said by the window's read, not for a lease.
        bool read = false;
    };
    // Why each photo refused so far does not show, by its place in the order named.
    std::map<std::size_t, Refused> m_refusals;
    ioPath m_firstNamed;
};

} // namespace Kaleon
