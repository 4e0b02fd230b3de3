/*
 * Spawns the executable at KALEON_MUTEX_PROBE with the mutex name as its only argument, waits for
 * it, and returns its exit code. It returns -1 when spawning fails or the child does not exit
 * normally.
 */
#include "TestSupport.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace TestSupport {

int RunMutexProbe(const std::string& name)
{
    // argv[0] is the probe path. const_cast fits the char* const[] that posix_spawn takes.
    char* const arguments[] = {const_cast<char*>(KALEON_MUTEX_PROBE), const_cast<char*>(name.c_str()), nullptr};
    pid_t child = 0;
    if (::posix_spawn(&child, KALEON_MUTEX_PROBE, nullptr, nullptr, arguments, environ) != 0)
        return -1;
    int status = 0;
    // A child ended by a signal also returns -1, distinct from the probe's codes 0, 1 and 2.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace TestSupport
