#pragma once

// A FIFO named as a photo, which tells whether anyone waited in its open.

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace TestSupport {

// Makes a FIFO at path for as long as it lasts. The open of a FIFO for reading waits for a writer:
// one who waits is let go at once by a writer that comes and goes at once, and counted, so that a
// reader who should never have opened it fails the test instead of hanging it.
class WatchedFifo
{
public:
    explicit WatchedFifo(const QString& path) : m_path(QFile::encodeName(path))
    {
        EXPECT_EQ(::mkfifo(m_path.constData(), 0600), 0);
        m_writer = std::thread([this] {
            while (!m_stop.load()) {
                // Succeeds only while a reader has the FIFO open, a waiting one included.
                const int descriptor = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (descriptor >= 0) {
                    ++m_readers;
                    ::close(descriptor);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    ~WatchedFifo()
    {
        m_stop = true;
        m_writer.join();
        ::unlink(m_path.constData());
    }
    WatchedFifo(const WatchedFifo&) = delete;
    WatchedFifo& operator=(const WatchedFifo&) = delete;

    // How many times a reader was found with the FIFO open.
    int Readers() const { return m_readers.load(); }

private:
    QByteArray m_path;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_readers{0};
    std::thread m_writer;
};

} // namespace TestSupport
