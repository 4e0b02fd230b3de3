#pragma once

// The memory the process may still have, as a test tells it to the decoder.

#include "Util/ProcessMemory.h"

#include <QtGlobal>

#include <atomic>
#include <functional>
#include <optional>
#include <utility>

#include <QByteArray>
#include <QFile>

#include <unistd.h>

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
// pages they use; the limit may be lowered meanwhile. Under AddressSanitizer the memory the
// allocator holds back from reuse is given back before each reading, as a plain allocator does.
class ResidentAnswer
{
public:
    explicit ResidentAnswer(quint64 room) : m_room(room)
    {
        Purge();
        m_start = Resident();
        m_startWhole = Whole();
        // The high-water mark counts from here: "5" resets it (Linux 4.0).
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        m_peakKnown = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1 && clear.flush();
        Util::SetAvailableMemoryForTesting([this] {
            Purge();
            const quint64 grown = Grown();
            const quint64 room = m_room.load();
            return std::optional<quint64>(room > grown ? room - grown : 0);
        });
    }
    ~ResidentAnswer() { Util::SetAvailableMemoryForTesting({}); }
    ResidentAnswer(const ResidentAnswer&) = delete;
    ResidentAnswer& operator=(const ResidentAnswer&) = delete;

    // What the process has made resident since the answer began.
    quint64 Grown() const
    {
        const quint64 now = Resident();
        return now > m_start ? now - m_start : 0;
    }
    // The most it had resident beyond its start, where the system keeps that mark; under
    // AddressSanitizer, whose shadow the mark holds too, less a ninth of it (the shadow takes a
    // byte for eight).
    std::optional<quint64> Peak() const
    {
        if (!m_peakKnown)
            return std::nullopt;
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return std::nullopt;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:")) {
                const quint64 peak = line.mid(6).trimmed().split(' ').value(0).toULongLong() * 1024;
                const quint64 grown = peak > m_startWhole ? peak - m_startWhole : 0;
#ifdef __SANITIZE_ADDRESS__
                return grown - grown / 9;
#else
                return grown;
#endif
            }
        }
        return std::nullopt;
    }
    // The limit lowered: the process may have beyondUse more than it uses now.
    void LowerTo(quint64 beyondUse) { m_room = Grown() + beyondUse; }
    quint64 Room() const { return m_room.load(); }

private:
    // What the process has resident but for AddressSanitizer's shadow of it, which a build
    // without the sanitizer does not have: on x86-64 the shadow lies between 0x7fff8000 and
    // 0x10007fff8000, below every mapping of the program's own.
    // What the process has resident, shadow and all.
    static quint64 Whole()
    {
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly))
            return 0;
        return statm.readAll().split(' ').value(1).toULongLong() * quint64(::sysconf(_SC_PAGESIZE));
    }
    static quint64 Resident()
    {
        const quint64 resident = Whole();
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
    quint64 m_startWhole = 0;
    bool m_peakKnown = false;
};

} // namespace TestSupport
