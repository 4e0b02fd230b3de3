#pragma once

#include "OsServicesExport.h"

#include <string>

namespace Util {

// A named system-wide mutex, tried without waiting and held until released or destroyed.
//
// Linux form: an exclusive flock() on "kaleon-<name>.lock" in the user's private folder
// "$XDG_RUNTIME_DIR/kaleon" (fallback "$XDG_CACHE_HOME/kaleon", then "$HOME/.cache/kaleon").
// The folder is created with mode 0700 and must belong to the user; the file is opened with
// mode 0600 without following symbolic links and is never unlinked. The lock belongs to this
// object's own open file, so two lockers of one name exclude each other inside one process
// too, and the system drops it when the process ends.
class OS_SERVICES_EXPORT AppMutexLocker
{
public:
    explicit AppMutexLocker(const std::string& name);
    AppMutexLocker(const AppMutexLocker&) = delete;
    AppMutexLocker& operator=(const AppMutexLocker&) = delete;
    // Releases the mutex when this object holds it.
    virtual ~AppMutexLocker();

    // True when this object holds the mutex now (also when it already did); false when another
    // holder has it, or when the lock file cannot be opened safely (logged once as an error).
    virtual bool TryLockAppMutex();
    // Releases the mutex when this object holds it; otherwise nothing.
    virtual void UnlockAppMutex();

    // The lock file's path for a mutex name (the folder as described above).
    static std::string LockFilePath(const std::string& name);

private:
    bool Open();

    std::string m_name;
    int m_fd = -1;
    bool m_held = false;
    bool m_openFailed = false;
};

} // namespace Util
