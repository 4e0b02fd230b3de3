#pragma once

#include <functional>
#include <mutex>
#include <utility>

namespace Kaleon {

// The watch a test sets on the steps of a piece of work (a save, a print), called on the thread
// that takes them. Make one per kind of work and never destroy it: work left to end alone may
// take a step past the end of static objects. Any thread.
template <typename... Step>
class StepWatch
{
public:
    using Watch = std::function<void(Step...)>;

    // An empty watch ends the watch.
    void Set(Watch watch)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_watch = std::move(watch);
    }

    // Tells the watch, when there is one, that a step is taken; outside the lock, as a watch may hold the step.
    void Take(Step... step)
    {
        Watch watch;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            watch = m_watch;
        }
        if (watch)
            watch(step...);
    }

private:
    std::mutex m_mutex;
    Watch m_watch;
};

} // namespace Kaleon
