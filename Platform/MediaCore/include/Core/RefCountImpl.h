#pragma once

#include <atomic>

namespace Core {

// An atomic reference count for objects that implement their own AddRef/Release: the object
// forwards to these and deletes itself when ReleaseImpl returns 0.
class RefCountImpl
{
public:
    RefCountImpl() = default;
    RefCountImpl(const RefCountImpl&) = delete;
    RefCountImpl& operator=(const RefCountImpl&) = delete;

    // The count after the call.
    int AddRefImpl() { return m_count.fetch_add(1, std::memory_order_relaxed) + 1; }
    int GetRefCountImpl() const { return m_count.load(std::memory_order_relaxed); }
    // The count after the call; 0 means the last reference is gone.
    int ReleaseImpl() { return m_count.fetch_sub(1, std::memory_order_acq_rel) - 1; }

private:
    std::atomic<int> m_count{0};
};

} // namespace Core
