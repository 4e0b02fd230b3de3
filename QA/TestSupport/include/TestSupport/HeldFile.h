#pragma once

// A regular file whose opens wait, as on a file system that does not answer.

#include <QByteArray>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace TestSupport {

// Holds a write lease on the file at path (the name as the file system has it), which must be
// this process's own and open nowhere else: anyone's open of it, this process's threads and
// children included, then waits until Release() or the holder's end, or the system's lease-break
// time (/proc/sys/fs/lease-break-time, 45 s by default) at the most. A non-blocking open fails at
// once with EWOULDBLOCK instead. The lease's break is told by SIGURG, which is ignored by default.
class HeldFile
{
public:
    explicit HeldFile(const QByteArray& path) : m_fd(::open(path.constData(), O_RDWR | O_CLOEXEC))
    {
        EXPECT_GE(m_fd, 0) << path.constData();
        EXPECT_EQ(::fcntl(m_fd, F_SETSIG, SIGURG), 0);
        EXPECT_EQ(::fcntl(m_fd, F_SETLEASE, F_WRLCK), 0) << "no lease on " << path.constData();
    }
    ~HeldFile() { Release(); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    // Whether someone's open has asked for the lease to be let go: it waits until Release().
    bool Asked() const { return m_fd >= 0 && ::fcntl(m_fd, F_GETLEASE) != F_WRLCK; }

    // Lets the opens that wait go on.
    void Release()
    {
        if (m_fd < 0)
            return;
        ::fcntl(m_fd, F_SETLEASE, F_UNLCK);
        ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

} // namespace TestSupport
