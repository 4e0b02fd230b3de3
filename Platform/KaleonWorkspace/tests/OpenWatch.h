#pragma once

// Whether a file is opened while a test watches it.

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace TestSupport {

// Counts the times anyone opens the file at path while the watch lasts: the window reads a file
// itself only when the read-ahead cannot stand for it. path: the name as the file system has it.
class OpenWatch
{
public:
    explicit OpenWatch(const QByteArray& path) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(m_fd, 0);
        // The closes are watched too: the system joins an event to an unread one just like it,
        // and an open is always followed by its close.
        EXPECT_GE(::inotify_add_watch(m_fd, path.constData(), IN_OPEN | IN_CLOSE), 0);
    }
    explicit OpenWatch(const QString& path) : OpenWatch(QFile::encodeName(path)) {}
    ~OpenWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    // The events are queued as the file is opened, so all that has happened is counted at once.
    int Opens()
    {
        alignas(inotify_event) char buffer[4096];
        ssize_t length = 0;
        while (m_fd >= 0 && (length = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                m_opens += (event->mask & IN_OPEN) != 0 ? 1 : 0;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return m_opens;
    }

    // Waits, at most for limit, until the file has been opened count times; whether it was.
    bool WaitForOpens(int count, std::chrono::milliseconds limit = std::chrono::seconds(10))
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (Opens() < count) {
            if (std::chrono::steady_clock::now() >= end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

private:
    int m_fd;
    int m_opens = 0;
};

} // namespace TestSupport
