#pragma once

// The threads of this process, read without Qt: an exit handler may look at them once Qt's static
// objects are gone.

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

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

// The ids of the process's threads.
inline std::set<pid_t> ThreadIds()
{
    std::set<pid_t> ids;
    if (DIR* tasks = ::opendir("/proc/self/task")) {
        while (const dirent* task = ::readdir(tasks)) {
            if (task->d_name[0] != '.')
                ids.insert(static_cast<pid_t>(std::atoi(task->d_name)));
        }
        ::closedir(tasks);
    }
    return ids;
}

// The state letter and the kernel's flags of the thread tid of this process; false when it is gone.
inline bool ThreadStat(pid_t tid, char& state, unsigned long& flags)
{
    const std::string path = "/proc/self/task/" + std::to_string(tid) + "/stat";
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    char text[1024];
    const ssize_t length = ::read(file, text, sizeof text - 1);
    ::close(file);
    if (length <= 0)
        return false;
    text[length] = '\0';
    // The name, in parentheses, may hold spaces: the fields are counted from its end.
    const char* at = std::strrchr(text, ')');
    if (at == nullptr || at[1] != ' ')
        return false;
    state = at[2];
    // Past the state: ppid, pgrp, session, tty_nr, tpgid, then the flags.
    at += 3;
    for (int field = 0; field < 5 && at != nullptr; ++field)
        at = std::strchr(at + 1, ' ');
    if (at == nullptr)
        return false;
    flags = std::strtoul(at + 1, nullptr, 10);
    return true;
}

// Whether the thread tid sleeps in the kernel, as one waiting for a lock or a condition does.
inline bool ThreadAsleep(pid_t tid)
{
    char state = 0;
    unsigned long flags = 0;
    return ThreadStat(tid, state, flags) && state == 'S';
}

// Whether the thread tid runs the program's code still: neither gone nor ending. A thread joined
// has begun to end (the kernel's PF_EXITING), though the system may list it a moment longer.
inline bool ThreadRuns(pid_t tid)
{
    constexpr unsigned long kExiting = 0x4;
    char state = 0;
    unsigned long flags = 0;
    return ThreadStat(tid, state, flags) && (flags & kExiting) == 0;
}

// The threads not among before that run the program's code still.
inline std::set<pid_t> ThreadsRunningBesides(const std::set<pid_t>& before)
{
    std::set<pid_t> running;
    for (const pid_t tid : ThreadIds()) {
        if (before.count(tid) == 0 && ThreadRuns(tid))
            running.insert(tid);
    }
    return running;
}

} // namespace TestSupport
