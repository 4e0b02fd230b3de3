/*
 * Replaces flock() for the whole test process: each call is counted, and while a FailingLocks has
 * set an error, calls fail with that error until its count of failures runs out. After that, or
 * when no error is set, calls go to the C library's flock, found with dlsym(RTLD_NEXT).
 */
#include "FailingLocks.h"

#include <atomic>
#include <cerrno>

#include <dlfcn.h>
#include <sys/file.h>

namespace {

std::atomic<int> s_error{0};
std::atomic<int> s_failuresLeft{0};
std::atomic<int> s_calls{0};

} // namespace

// Bound before the C library's, by the shared libraries of the program too.
extern "C" int flock(int fd, int operation) noexcept
{
    using Flock = int (*)(int, int) noexcept;
    static const auto real = reinterpret_cast<Flock>(dlsym(RTLD_NEXT, "flock"));
    ++s_calls;
    // fetch_sub runs only while an error is set: with times 1, the first call sees 1 and fails,
    // and the second sees 0 and locks.
    if (s_error.load() != 0 && s_failuresLeft.fetch_sub(1) > 0) {
        errno = s_error.load();
        return -1;
    }
    return real(fd, operation);
}

namespace TestSupport {

FailingLocks::FailingLocks(int error, int times)
{
    s_calls = 0;
    s_failuresLeft = times;
    s_error = error;
}

FailingLocks::~FailingLocks()
{
    s_error = 0;
    s_failuresLeft = 0;
}

int FailingLocks::Calls() const { return s_calls.load(); }

} // namespace TestSupport
