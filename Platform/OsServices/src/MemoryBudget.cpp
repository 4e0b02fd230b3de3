#include "Util/MemoryBudget.h"

#include "Util/ProcessMemory.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>

namespace Util {

namespace {

struct Share
{
    quint64 bytes = 0;
    quint64 allocated = 0;
    // The claim it draws on as it grows; 0 for none.
    quint64 claim = 0;
};

struct Budget
{
    // Held while the memory is read and a share granted: two that ask at once see each other.
    std::mutex mutex;
    std::unordered_map<quint64, Share> shares;
    // What each claim still claims, by id: ids grow as claims are made, so the map is in their order.
    std::map<quint64, quint64> claims;
    quint64 last = 0;

    // What the shares have yet to allocate.
    quint64 Pending() const
    {
        quint64 pending = 0;
        for (const auto& [id, share] : shares)
            pending += share.bytes - share.allocated;
        return pending;
    }

    // What is claimed and not yet reserved, as work under claim sees it: every claim for work
    // under none, else those made before it. The claim's own rest is its estimate of what its work
    // will still take, kept from work asked after it; its own work takes only what it needs.
    quint64 Claimed(quint64 claim) const
    {
        quint64 claimed = 0;
        for (const auto& [id, bytes] : claims) {
            if (claim != 0 && id >= claim)
                break;
            claimed += bytes;
        }
        return claimed;
    }

    // bytes more for work under claim: granted, drawing on the claim, when they fit beside what is
    // pending, claimed before it and kept as the margin.
    bool Take(quint64 bytes, quint64 claim)
    {
        const auto own = claims.find(claim);
        const std::optional<quint64> available = AvailableMemory();
        if (available) {
            const quint64 taken = Pending() + Claimed(own == claims.end() ? 0 : claim) + MemoryBudget::kMargin;
            if (*available < taken || *available - taken < bytes)
                return false;
        }
        if (own != claims.end())
            own->second -= std::min(own->second, bytes);
        return true;
    }
};

// Never destroyed: a worker left to end alone may give its share back after static objects end.
Budget& TheBudget()
{
    static auto* const budget = new Budget;
    return *budget;
}

// The claim the reservations made on this thread draw on.
thread_local quint64 t_claim = 0;

} // namespace

MemoryReservation::~MemoryReservation()
{
    Release();
}

MemoryReservation::MemoryReservation(MemoryReservation&& other) noexcept : m_id(std::exchange(other.m_id, 0)) {}

MemoryReservation& MemoryReservation::operator=(MemoryReservation&& other) noexcept
{
    if (this != &other) {
        Release();
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

quint64 MemoryReservation::Bytes() const
{
    if (m_id == 0)
        return 0;
    Budget& budget = TheBudget();
    const std::lock_guard<std::mutex> lock(budget.mutex);
    return budget.shares.at(m_id).bytes;
}

void MemoryReservation::SetAllocated(quint64 bytes)
{
    if (m_id == 0)
        return;
    Budget& budget = TheBudget();
    const std::lock_guard<std::mutex> lock(budget.mutex);
    Share& share = budget.shares.at(m_id);
    share.allocated = std::min(bytes, share.bytes);
}

bool MemoryReservation::Grow(quint64 bytes)
{
    if (m_id == 0)
        return false;
    Budget& budget = TheBudget();
    const std::lock_guard<std::mutex> lock(budget.mutex);
    Share& share = budget.shares.at(m_id);
    if (!budget.Take(bytes, share.claim))
        return false;
    share.bytes += bytes;
    return true;
}

void MemoryReservation::ShrinkTo(quint64 bytes)
{
    if (m_id == 0)
        return;
    Budget& budget = TheBudget();
    const std::lock_guard<std::mutex> lock(budget.mutex);
    Share& share = budget.shares.at(m_id);
    share.bytes = std::min(share.bytes, bytes);
    share.allocated = std::min(share.allocated, share.bytes);
}

bool MemoryReservation::StillCovered() const
{
    Budget& budget = TheBudget();
    const std::lock_guard<std::mutex> lock(budget.mutex);
    const std::optional<quint64> available = AvailableMemory();
    return !available || *available >= budget.Pending() + MemoryBudget::kSlack;
}

void MemoryReservation::Release()
{
    if (m_id == 0)
        return;
    Budget& budget = TheBudget();
    const std::lock_guard<std::mutex> lock(budget.mutex);
    budget.shares.erase(std::exchange(m_id, 0));
}

MemoryClaim::Scope::Scope(const MemoryClaim& claim) : m_outer(std::exchange(t_claim, claim.m_id)) {}

MemoryClaim::Scope::~Scope()
{
    t_claim = m_outer;
}

MemoryClaim::~MemoryClaim()
{
    Release();
}

MemoryClaim::MemoryClaim(MemoryClaim&& other) noexcept : m_id(std::exchange(other.m_id, 0)) {}

MemoryClaim& MemoryClaim::operator=(MemoryClaim&& other) noexcept
{
    if (this != &other) {
        Release();
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

quint64 MemoryClaim::Bytes() const
{
    if (m_id == 0)
        return 0;
    Budget& budget = TheBudget();
    const std::lock_guard<std::mutex> lock(budget.mutex);
    return budget.claims.at(m_id);
}

void MemoryClaim::Release()
{
    if (m_id == 0)
        return;
    Budget& budget = TheBudget();
    const std::lock_guard<std::mutex> lock(budget.mutex);
    budget.claims.erase(std::exchange(m_id, 0));
}

MemoryReservation MemoryBudget::Reserve(quint64 bytes)
{
    Budget& budget = TheBudget();
    const std::lock_guard<std::mutex> lock(budget.mutex);
    if (!budget.Take(bytes, t_claim))
        return {};
    const quint64 id = ++budget.last;
    budget.shares.emplace(id, Share{bytes, 0, t_claim});
    return MemoryReservation(id);
}

MemoryClaim MemoryBudget::Claim(quint64 bytes)
{
    Budget& budget = TheBudget();
    const std::lock_guard<std::mutex> lock(budget.mutex);
    const quint64 id = ++budget.last;
    budget.claims.emplace(id, bytes);
    return MemoryClaim(id);
}

quint64 MemoryBudget::PendingForTesting()
{
    Budget& budget = TheBudget();
    const std::lock_guard<std::mutex> lock(budget.mutex);
    return budget.Pending();
}

} // namespace Util
