#pragma once

// Locks that fail as a file system without them (NFS without its lock service, some FUSE file
// systems) makes them fail: while a FailingLocks lives, the process's next flock() calls fail
// with its error, through a flock() of the test program's own that stands before the C library's.

namespace TestSupport {

class FailingLocks
{
public:
    // The next times calls of flock() fail with error (errno); the later ones lock as ever.
    explicit FailingLocks(int error, int times = 1 << 30);
    ~FailingLocks();
    FailingLocks(const FailingLocks&) = delete;
    FailingLocks& operator=(const FailingLocks&) = delete;

    // The calls of flock() since this was made.
    int Calls() const;
};

} // namespace TestSupport
