#pragma once

// The threads of this process, read without Qt: an exit handler may look at them once Qt's static
// objects are gone.

#include <chrono>
#include <thread>

#include <dirent.h>

namespace TestSupport {

inline int ProcessThreads()
{
    int threads = 0;
    if (DIR* tasks = ::opendir("/proc/self/task")) {
        while (const dirent* task = ::readdir(tasks))
            threads += task->d_name[0] == '.' ? 0 : 1;
        ::closedir(tasks);
    }
    return threads;
}

// Waits until the process has fewer than threads threads, at most bound; whether it has.
inline bool WaitForFewerThreads(int threads, std::chrono::milliseconds bound)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (ProcessThreads() >= threads) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace TestSupport
