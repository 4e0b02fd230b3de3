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
    // Say no more than is surely in use: bytes said too soon are missed, bytes said late are
    // counted twice for a while.
    void SetAllocated(quint64 bytes);
    // Takes bytes more, as a reservation of its own would, from the claim it was made under
    // first; false, changing nothing, when they do not fit now.
    bool Grow(quint64 bytes);
    // Keeps only bytes of it, its allocated part no larger.
    void ShrinkTo(quint64 bytes);
    // Whether the memory the process may still have covers what every reservation has yet to
    // allocate, with room besides for what the program allocates outside its reserved work
    // (MemoryBudget::kSlack): other programs may have taken some since it was granted. Work that
    // fills its share asks this every few MiB and stops where it is false.
    bool StillCovered() const;
    void Release();

private:
    friend class MemoryBudget;
    explicit MemoryReservation(quint64 id) : m_id(id) {}

    quint64 m_id = 0;
};

// What a piece of work asked for now (a save, a print) will reserve when its turn comes: held
// against work asked after it, so that what comes later gives way to it. The reservations its work
// makes on a thread under its Scope draw on it, and must fit beside what was claimed before it, not
// after it nor its own rest: a claim is an estimate, made before the work knows what it needs, and
// the work is refused only what does not fit. Work beyond the claim must fit as any reservation
// does. Gives what it still claims back as it goes. Use from one thread at a time; any thread.
class OS_SERVICES_EXPORT MemoryClaim
{
public:
    // While it lives, the reservations made on this thread draw on claim.
    class OS_SERVICES_EXPORT Scope
    {
    public:
        explicit Scope(const MemoryClaim& claim);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        quint64 m_outer;
    };

    MemoryClaim() = default;
    ~MemoryClaim();
    MemoryClaim(MemoryClaim&& other) noexcept;
    MemoryClaim& operator=(MemoryClaim&& other) noexcept;
    MemoryClaim(const MemoryClaim&) = delete;
    MemoryClaim& operator=(const MemoryClaim&) = delete;

    explicit operator bool() const { return m_id != 0; }
    // What it still claims: what it was made with, less what its work has reserved.
    quint64 Bytes() const;
    void Release();

private:
    friend class MemoryBudget;
    explicit MemoryClaim(quint64 id) : m_id(id) {}

    quint64 m_id = 0;
};

// The one budget that every large allocation the program makes for its work (a decode, an
// encode's output, a copy of a picture for the screen or the page) takes from. Linux grants
// large allocations and ends the process once it cannot hold their pages as they are used, so a
// piece of work reserves its peak before it allocates and is refused, allocating nothing, where
// that does not fit. Two pieces of work that each fit alone are not both granted when they do not
// fit together; of those, the one claimed first (MemoryClaim) is served first.
class OS_SERVICES_EXPORT MemoryBudget
{
public:
    // Kept free of every reservation, for what the program allocates besides its reserved work:
    // the window's own buffers, fonts, the OpenGL probe, a fit's lines, libraries' caches. The
    // editor opening a 15000 x 15000 photo in a memory group took 23 MiB beyond its decode and the
    // file's bytes: about a quarter of this.
    static constexpr quint64 kMargin = quint64(96) << 20;
    // What work under way leaves for the rest of the program while it fills its share
    // (MemoryReservation::StillCovered): what was measured beside a decode, and a little more.
    static constexpr quint64 kSlack = kMargin / 4;

    // bytes of the budget: granted when they fit in what Util::AvailableMemory() gives, less
    // what other reservations hold and have not yet allocated, less what is still claimed
    // (under a MemoryClaim::Scope: claimed before its claim, which it draws on), less kMargin;
    // else an empty reservation. Always granted where nothing limits the process's memory. Any
    // thread.
    static MemoryReservation Reserve(quint64 bytes);

    // A claim of bytes for work asked for now; never refused. Any thread.
    static MemoryClaim Claim(quint64 bytes);

    // What the reservations hold in all and have not yet allocated. For tests; any thread.
    static quint64 PendingForTesting();
};

} // namespace Util
