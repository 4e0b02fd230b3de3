#include "Kaleon/StrayWorkers.h"

#include "Util/StopOnExit.h"

#include <glog/logging.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

#include <unistd.h>

namespace Kaleon {

namespace {

struct Stray
{
    std::thread worker;
    std::function<bool()> ended;
};

struct Strays
{
    std::mutex mutex;
    std::vector<Stray> workers;
};

// Never destroyed: it is looked at once the static objects may be gone.
Strays& TheStrays()
{
    static Strays* const strays = new Strays;
    return *strays;
}

void EndAtOnceIfAnyAtWork(int status, void*)
{
    StrayWorkers::EndIfAnyAtWork(status);
}

} // namespace

void StrayWorkers::Leave(std::thread worker, std::function<bool()> ended)
{
    // The end of the thread that left the first worker, exit() on it included, registers the
    // check as the first exit handler: it runs after every thread-local stop, which may leave
    // workers too, and before any static object goes. Never destroyed, as the check it makes.
    static Util::StopOnExit* const check = new Util::StopOnExit([] { on_exit(EndAtOnceIfAnyAtWork, nullptr); });
    (void)check;
    Strays& strays = TheStrays();
    const std::lock_guard<std::mutex> lock(strays.mutex);
    strays.workers.push_back({std::move(worker), std::move(ended)});
}

bool StrayWorkers::AnyAtWork()
{
    Strays& strays = TheStrays();
    const std::lock_guard<std::mutex> lock(strays.mutex);
    return std::any_of(strays.workers.begin(), strays.workers.end(), [](const Stray& stray) { return !stray.ended(); });
}

void StrayWorkers::EndIfAnyAtWork(int status)
{
    std::vector<Stray> ended;
    {
        Strays& strays = TheStrays();
        const std::lock_guard<std::mutex> lock(strays.mutex);
        const bool atWork =
            std::any_of(strays.workers.begin(), strays.workers.end(), [](const Stray& stray) { return !stray.ended(); });
        if (atWork) {
            LOG(WARNING) << "A worker left at the end is still blocked: the process ends at once with status "
                         << status;
            google::FlushLogFiles(google::GLOG_INFO);
            std::fflush(nullptr);
            // None is joined now: ThreadSanitizer's end inside _exit() waits a while for running
            // threads, and one that ends then would be reported as a thread leak.
            for (Stray& stray : strays.workers)
                stray.worker.detach();
            _exit(status);
        }
        ended.swap(strays.workers);
    }
    // Past their last deed, they only end their threads.
    for (Stray& stray : ended)
        stray.worker.join();
}

} // namespace Kaleon
