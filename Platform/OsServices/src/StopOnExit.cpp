#include "Util/StopOnExit.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

namespace Util {

namespace {

struct StopRegistry
{
    std::mutex mutex;
    std::condition_variable stopped;
    std::vector<StopOnExit*> stops;
    // One for each thread whose end runs its stops: the ends of several threads run theirs at once.
    std::vector<const StopOnExit*> running;
};

// Never destroyed: a stop may be let go of after the static objects are.
StopRegistry& TheStopRegistry()
{
    static StopRegistry* const registry = new StopRegistry;
    return *registry;
}

thread_local bool t_ending = false;

} // namespace

// The end of a thread that made a stop, exit() on it included: that thread's stops run.
struct StopOnExit::Trigger
{
    ~Trigger()
    {
        t_ending = true;
        StopRegistry& registry = TheStopRegistry();
        std::unique_lock<std::mutex> lock(registry.mutex);
        for (;;) {
            const auto mine = std::find_if(registry.stops.rbegin(), registry.stops.rend(), [](const StopOnExit* stop) {
                return stop->m_thread == std::this_thread::get_id();
            });
            if (mine == registry.stops.rend())
                break;
            // Taken out first: an owner let go of meanwhile finds nothing to take out, and waits
            // while it runs.
            StopOnExit* const stop = *mine;
            registry.stops.erase(std::next(mine).base());
            registry.running.push_back(stop);
            lock.unlock();
            stop->m_stop();
            lock.lock();
            registry.running.erase(std::find(registry.running.begin(), registry.running.end(), stop));
            registry.stopped.notify_all();
        }
    }
};

StopOnExit::StopOnExit(std::function<void()> stop) : m_stop(std::move(stop)), m_thread(std::this_thread::get_id())
{
    static thread_local const Trigger trigger;
    (void)trigger;
    StopRegistry& registry = TheStopRegistry();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    registry.stops.push_back(this);
}

StopOnExit::~StopOnExit()
{
    StopRegistry& registry = TheStopRegistry();
    std::unique_lock<std::mutex> lock(registry.mutex);
    registry.stops.erase(std::remove(registry.stops.begin(), registry.stops.end(), this), registry.stops.end());
    if (m_thread != std::this_thread::get_id())
        registry.stopped.wait(lock, [this, &registry] {
            return std::find(registry.running.begin(), registry.running.end(), this) == registry.running.end();
        });
}

bool StopOnExit::Ending()
{
    return t_ending;
}

} // namespace Util
