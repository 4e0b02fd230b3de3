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

    // What a try of the mutex found.
    enum class TryResult
    {
        // This object holds the mutex now (also when it already did).
        Taken,
        // Another holder has it.
        Busy,
        // The lock file cannot be opened safely or locked (another user's folder, a planted link,
        // a file system without locks): whether anyone holds the mutex is unknown. Logged once as
        // a warning; Problem() says why.
        Unusable,
    };
    // Tries the mutex without waiting.
    virtual TryResult TryLock();
    // True when TryLock() takes the mutex.
    virtual bool TryLockAppMutex();
    // Why the last try found the mutex unusable ("cannot open /run/user/1000: Permission denied",
    // "the lock folder in /run/user/1000 is a symbolic link, not followed"); empty when it found it
    // taken or busy.
    const std::string& Problem() const;
    // Releases the mutex when this object holds it; otherwise nothing.
    virtual void UnlockAppMutex();

    // The lock file's path for a mutex name (the folder as described above).
    static std::string LockFilePath(const std::string& name);

private:
    bool Open();
    // Keeps problem (what cannot be done, with errno's text where it tells why); logs it when it is new.
    void Unusable(const std::string& problem);

    std::string m_name;
    int m_fd = -1;
    bool m_held = false;
    std::string m_problem;
};

} // namespace Util
