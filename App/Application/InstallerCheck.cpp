#include "Application.h"

#include "Util/AppMutexLocker.h"

#include <chrono>
#include <thread>

namespace App {

bool Application::CheckRunnedInstaller()
{
    Util::AppMutexLocker locker(INSTALLER_MUTEX_NAME);
    if (locker.TryLockAppMutex())
        return false;
    // A steady clock: a wall-clock step backwards must not stretch the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    for (;;) {
        if (std::chrono::steady_clock::now() > deadline)
            return true;
        if (locker.TryLockAppMutex())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace App
