#pragma once

#include "MediaCoreExport.h"

#include <atomic>

namespace Proc {

// The base of the media core's reference-counted objects, held by boost::intrusive_ptr. The
// count is atomic: the core's threads share these objects.
class MEDIA_CORE_EXPORT RefCounted
{
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    void AddRef() const { m_count.fetch_add(1, std::memory_order_relaxed); }
    void Release() const
    {
        if (m_count.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }
    int GetRefCount() const { return m_count.load(std::memory_order_relaxed); }

protected:
    virtual ~RefCounted();

private:
    mutable std::atomic<int> m_count{0};
};

inline void intrusive_ptr_add_ref(const RefCounted* object) { object->AddRef(); }
inline void intrusive_ptr_release(const RefCounted* object) { object->Release(); }

} // namespace Proc
