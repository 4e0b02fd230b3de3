#include "StopOnExit_p.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace Kaleon {

namespace {

struct StopRegistry
{
    std::mutex mutex;
    std::vector<StopOnExit*> stops;
};

// Never destroyed: a stop may be let go of after the static objects are.
StopRegistry& TheStopRegistry()
{
    static StopRegistry* const registry = new StopRegistry;
    return *registry;
}

} // namespace

// The end of a thread that made a stop, exit() on it included: that thread's stops run.
struct StopOnExit::Trigger
{
    ~Trigger()
    {
        std::vector<StopOnExit*> mine;
        {
            StopRegistry& registry = TheStopRegistry();
            const std::lock_guard<std::mutex> lock(registry.mutex);
            const auto others = std::stable_partition(registry.stops.begin(), registry.stops.end(),
                                                      [](const StopOnExit* stop) {
                                                          return stop->m_thread != std::this_thread::get_id();
                                                      });
            mine.assign(others, registry.stops.end());
            registry.stops.erase(others, registry.stops.end());
        }
        // Taken out first: an owner let go of meanwhile finds nothing to take out.
        for (auto stop = mine.rbegin(); stop != mine.rend(); ++stop)
            (*stop)->m_stop();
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
    const std::lock_guard<std::mutex> lock(registry.mutex);
    registry.stops.erase(std::remove(registry.stops.begin(), registry.stops.end(), this), registry.stops.end());
}

} // namespace Kaleon
