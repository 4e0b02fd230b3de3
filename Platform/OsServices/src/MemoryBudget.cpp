#include "Util/MemoryBudget.h"

#include "Util/ProcessMemory.h"

#include <algorithm>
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
};

struct Budget
{
    // Held while the memory is read and a share granted: two that ask at once see each other.
    std::mutex mutex;
    std::unordered_map<quint64, Share> shares;
    quint64 last = 0;

    // What the shares but except's have yet to allocate.
    quint64 Pending(quint64 except = 0) const
    {
        quint64 pending = 0;
        for (const auto& [id, share] : shares) {
            if (id != except)
                pending += share.bytes - share.allocated;
        }
        return pending;
    }

    // Whether bytes more fit beside the shares but except's.
    bool Fits(quint64 bytes, quint64 except) const
    {
        const std::optional<quint64> available = AvailableMemory();
        if (!available)
            return true;
        const quint64 taken = Pending(except) + MemoryBudget::kMargin;
        return *available >= taken && *available - taken >= bytes;
    }
};

// Never destroyed: a worker left to end alone may give its share back after static objects end.
Budget& TheBudget()
{
    static auto* const budget = new Budget;
    return *budget;
}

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
    // Its own part yet to come counts against the growth as another's would.
    if (!budget.Fits(share.bytes - share.allocated + bytes, m_id))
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
    return !available || *available >= budget.Pending();
}

void MemoryReservation::Release()
{
    if (m_id == 0)
        return;
    Budget& budget = TheBudget();
    const std::lock_guard<std::mutex> lock(budget.mutex);
    budget.shares.erase(std::exchange(m_id, 0));
}

MemoryReservation MemoryBudget::Reserve(quint64 bytes)
{
    Budget& budget = TheBudget();
    const std::lock_guard<std::mutex> lock(budget.mutex);
    if (!budget.Fits(bytes, 0))
        return {};
    const quint64 id = ++budget.last;
    budget.shares.emplace(id, Share{bytes, 0});
    return MemoryReservation(id);
}

quint64 MemoryBudget::PendingForTesting()
{
    Budget& budget = TheBudget();
    const std::lock_guard<std::mutex> lock(budget.mutex);
    return budget.Pending();
}

} // namespace Util
