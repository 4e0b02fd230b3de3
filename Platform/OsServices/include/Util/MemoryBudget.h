#pragma once

#include "OsServicesExport.h"

#include <QtGlobal>

namespace Util {

// A share of the process's memory budget (MemoryBudget), taken before its memory is allocated
// and held until that memory is freed; it gives its share back as it goes. Empty when refused.
// Use from one thread at a time; any thread.
class OS_SERVICES_EXPORT MemoryReservation
{
public:
    MemoryReservation() = default;
    ~MemoryReservation();
    MemoryReservation(MemoryReservation&& other) noexcept;
    MemoryReservation& operator=(MemoryReservation&& other) noexcept;
    MemoryReservation(const MemoryReservation&) = delete;
    MemoryReservation& operator=(const MemoryReservation&) = delete;

    explicit operator bool() const { return m_id != 0; }
    quint64 Bytes() const;

    // How many of its bytes the process has allocated by now and still uses: those show in the
    // process's reading of its memory already, and are no longer kept from other reservations.
    // Say no more than is surely allocated: what is said too much is counted twice, never missed.
    void SetAllocated(quint64 bytes);
    // Takes bytes more, as a reservation of its own would; false, changing nothing, when they do
    // not fit now.
    bool Grow(quint64 bytes);
    // Keeps only bytes of it, its allocated part no larger.
    void ShrinkTo(quint64 bytes);
    // Whether the memory the process may still have covers what every reservation has yet to
    // allocate: other programs may have taken some since it was granted.
    bool StillCovered() const;
    void Release();

private:
    friend class MemoryBudget;
    explicit MemoryReservation(quint64 id) : m_id(id) {}

    quint64 m_id = 0;
};

// The one budget that every large allocation the program makes for its work (a decode, an
// encode's output, a copy of a picture for the screen or the page) takes from. Linux grants
// large allocations and ends the process once it cannot hold their pages as they are used, so a
// piece of work reserves its peak before it allocates and is refused, allocating nothing, where
// that does not fit. Two pieces of work that each fit alone are not both granted when they do not
// fit together.
class OS_SERVICES_EXPORT MemoryBudget
{
public:
    // Kept free of every reservation, for what the program allocates besides its reserved work:
    // the window's own buffers, fonts, the OpenGL probe, a fit's lines, libraries' caches. The
    // editor opening a 15000 x 15000 photo in a memory group took 23 MiB beyond its decode and the
    // file's bytes: about a quarter of this.
    static constexpr quint64 kMargin = quint64(96) << 20;

    // bytes of the budget: granted when they fit in what Util::AvailableMemory() gives, less
    // what other reservations hold and have not yet allocated, less kMargin; else an empty
    // reservation. Always granted where nothing limits the process's memory. Any thread.
    static MemoryReservation Reserve(quint64 bytes);

    // What the reservations hold in all and have not yet allocated. For tests; any thread.
    static quint64 PendingForTesting();
};

} // namespace Util
