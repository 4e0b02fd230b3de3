#pragma once

// The memory the process may still have, as a test tells it to the decoder.

#include "Util/ProcessMemory.h"

#include <QtGlobal>

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <optional>
#include <thread>
#include <utility>

#include <sys/mman.h>

#ifdef __SANITIZE_ADDRESS__
extern "C" void __sanitizer_purge_allocator();
#endif

namespace TestSupport {

// While it lives, the decoder is told that the process may have what answer gives.
class MemoryAnswer
{
public:
    explicit MemoryAnswer(std::function<std::optional<quint64>()> answer)
    {
        Util::SetAvailableMemoryForTesting(std::move(answer));
    }
    explicit MemoryAnswer(quint64 bytes) : MemoryAnswer([bytes] { return std::optional<quint64>(bytes); }) {}
    ~MemoryAnswer() { Util::SetAvailableMemoryForTesting({}); }
    MemoryAnswer(const MemoryAnswer&) = delete;
    MemoryAnswer& operator=(const MemoryAnswer&) = delete;
};

// While it lives, the process may have room bytes beyond the memory it had made resident when the
// answer began, less what it has made resident since, as a memory group charges its processes the
// pages they use and cannot take back (Resident()); the limit may be lowered meanwhile. What it
// made resident is read every millisecond too, its most kept (Peak()). Under AddressSanitizer the
// memory its allocator holds back from reuse is given back before each reading, as a plain
// allocator gives it back, and its shadow of the program's memory, which a build without it does
// not have, is left out.
//
// KALEON_RESIDENT_BESIDE_MIB stands in for a machine whose kernel, libraries and processor make
// more resident beside the work than this one: that many MiB are made resident as the answer
// begins, and held while it lives.
class ResidentAnswer
{
public:
    explicit ResidentAnswer(quint64 room) : m_room(room)
    {
        // Started first: its own stack is not the work's.
        m_sampler = std::thread([this] {
            while (!m_started.load())
                std::this_thread::yield();
            while (!m_stop.load()) {
                (void)Grown();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        Purge();
        m_start = Resident();
        m_besideBytes = quint64(qEnvironmentVariableIntValue("KALEON_RESIDENT_BESIDE_MIB")) << 20;
        if (m_besideBytes != 0) {
            // Mapped: an allocator's shadow or caches would not be the machine's.
            m_beside = ::mmap(nullptr, m_besideBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (m_beside != MAP_FAILED)
                std::memset(m_beside, 1, m_besideBytes);
        }
        m_started = true;
        Util::SetAvailableMemoryForTesting([this] {
            const quint64 grown = Grown();
            const quint64 room = m_room.load();
            return std::optional<quint64>(room > grown ? room - grown : 0);
        });
    }
    ~ResidentAnswer()
    {
        m_stop = true;
        m_sampler.join();
        Util::SetAvailableMemoryForTesting({});
        if (m_besideBytes != 0 && m_beside != MAP_FAILED)
            ::munmap(m_beside, m_besideBytes);
    }
    ResidentAnswer(const ResidentAnswer&) = delete;
    ResidentAnswer& operator=(const ResidentAnswer&) = delete;

    // What the process has made resident since the answer began.
    quint64 Grown() const
    {
        Purge();
        const quint64 now = Resident();
        const quint64 grown = now > m_start ? now - m_start : 0;
        for (quint64 peak = m_peak.load(); grown > peak && !m_peak.compare_exchange_weak(peak, grown);) {
        }
        return grown;
    }
    // The most it had made resident at any reading.
    quint64 Peak() const { return std::max(m_peak.load(), Grown()); }
    // The limit lowered: the process may have beyondUse more than it uses now.
    void LowerTo(quint64 beyondUse) { m_room = Grown() + beyondUse; }
    quint64 Room() const { return m_room.load(); }

private:
    // What the process has resident that a memory group ends it for: its anonymous and shared
    // pages, but for AddressSanitizer's shadow. Pages of files (its libraries, fonts) are left
    // out: what a program's libraries map differs from machine to machine, with the libraries'
    // builds and what the page cache holds, and the kernel takes such pages back from a group
    // short of memory rather than end a process. On x86-64 the shadow lies between 0x7fff8000
    // and 0x10007fff8000, below every mapping of the program's own.
    static quint64 Resident()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        quint64 resident = 0;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("RssAnon:") || line.startsWith("RssShmem:"))
                resident += line.mid(line.indexOf(':') + 1).simplified().split(' ').value(0).toULongLong() * 1024;
        }
#ifdef __SANITIZE_ADDRESS__
        QFile maps(QStringLiteral("/proc/self/smaps"));
        if (!maps.open(QIODevice::ReadOnly))
            return resident;
        quint64 shadow = 0;
        bool inShadow = false;
        for (const QByteArray& line : maps.readAll().split('\n')) {
            const int dash = line.indexOf('-');
            const int space = line.indexOf(' ');
            if (dash > 0 && space > dash) {
                bool ok = false;
                const quint64 start = line.left(dash).toULongLong(&ok, 16);
                inShadow = ok && start >= 0x7fff8000ULL && start < 0x10007fff8000ULL;
            } else if (inShadow && line.startsWith("Rss:")) {
                shadow += line.mid(4).trimmed().split(' ').value(0).toULongLong() * 1024;
            }
        }
        return resident > shadow ? resident - shadow : 0;
#else
        return resident;
#endif
    }
    static void Purge()
    {
#ifdef __SANITIZE_ADDRESS__
        __sanitizer_purge_allocator();
#endif
    }

    std::atomic<quint64> m_room;
    quint64 m_start = 0;
    quint64 m_besideBytes = 0;
    void* m_beside = MAP_FAILED;
    mutable std::atomic<quint64> m_peak{0};
    std::atomic<bool> m_started{false};
    std::atomic<bool> m_stop{false};
    std::thread m_sampler;
};

} // namespace TestSupport
