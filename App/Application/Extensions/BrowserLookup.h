#pragma once

#include "ApplicationExport.h"

#include <QString>

#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace Util {
class IBrowserRegistry;
}

namespace App {

// Running processes: executable file name in lower case to the full path of its executable.
using ProcessMap = std::map<QString, QString>;

// The running processes whose lower-case executable file name filter admits; of two with the
// same name, the one listed last. Throws std::bad_function_call for an empty filter.
APPLICATION_EXPORT ProcessMap GetCurrentProcessMap(std::function<bool(const QString&)> filter);

// The full path, with native separators, of the browser executable called name ("firefox.exe"),
// or an empty text. Looks among the running processes, then in the registry's record of
// started programs, matching the lower-case file name exactly, then among the browsers
// registered for the user and for the machine, where the base name plus ".exe" matches in any
// case. Every path found must name an existing file. An empty name finds nothing, without
// looking.
APPLICATION_EXPORT QString FindBrowserExecutable(const QString& name, const std::function<ProcessMap()>& processes,
                                                 const Util::IBrowserRegistry& registry);

// The desktop's default browser (Util::DesktopDefaultBrowser), asked at most once, on a thread
// of its own, so that no caller waits on another process. GUI thread only, like its owner.
class DesktopBrowserQuery
{
public:
    DesktopBrowserQuery();
    // Waits for a question still being asked, which ends within its own time limits.
    ~DesktopBrowserQuery();
    DesktopBrowserQuery(const DesktopBrowserQuery&) = delete;
    DesktopBrowserQuery& operator=(const DesktopBrowserQuery&) = delete;

    // The program named, once the desktop has answered; empty before that and when it names
    // none. The first call asks.
    QString Answer();

private:
    std::thread m_thread;
    std::mutex m_mutex;
    bool m_answered = false;
    QString m_answer;
};

} // namespace App
