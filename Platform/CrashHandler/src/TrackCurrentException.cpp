#include "Core/TrackCurrentException.h"

#include <glog/logging.h>

#include <mutex>
#include <utility>

namespace Core {

namespace {

std::mutex& HookMutex()
{
    static std::mutex mutex;
    return mutex;
}

TrackedExceptionHook& Hook()
{
    static TrackedExceptionHook hook;
    return hook;
}

} // namespace

void TrackCurrentException()
{
    TrackedExceptionHook hook;
    {
        const std::lock_guard<std::mutex> lock(HookMutex());
        hook = Hook();
    }
    try {
        if (hook)
            hook(std::current_exception());
        else
            LOG(ERROR) << "Crash reporting: tracked exception";
    } catch (...) {
        // Reporting must never add a failure of its own to the one being reported.
    }
}

TrackedExceptionHook SetTrackedExceptionHook(TrackedExceptionHook hook)
{
    const std::lock_guard<std::mutex> lock(HookMutex());
    return std::exchange(Hook(), std::move(hook));
}

} // namespace Core
