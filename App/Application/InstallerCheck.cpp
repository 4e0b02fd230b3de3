#include "Application.h"
#include "InstallerCheck_p.h"

#include "Util/AppMutexLocker.h"

#include <chrono>
#include <thread>

namespace App {

namespace {

// Called before the application object and its log exist, on the thread that makes them.
std::string s_installerCheckProblem;

} // namespace

std::string InstallerCheckProblem() { return s_installerCheckProblem; }

bool Application::CheckRunnedInstaller()
{
    Util::AppMutexLocker locker(INSTALLER_MUTEX_NAME);
    s_installerCheckProblem.clear();
    // A steady clock: a wall-clock step backwards must not stretch the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    for (;;) {
        switch (locker.TryLock()) {
        case Util::AppMutexLocker::TryResult::Taken:
            return false;
        case Util::AppMutexLocker::TryResult::Unusable:
            // No installer can be seen there either: the program starts.
            s_installerCheckProblem = locker.Problem();
            return false;
        case Util::AppMutexLocker::TryResult::Busy:
            break;
        }
        if (std::chrono::steady_clock::now() > deadline)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace App
