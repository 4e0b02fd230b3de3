#pragma once

#include "OsServicesExport.h"

#include <functional>
#include <thread>

namespace Util {

// The process's one way to stop its threads before exit() destroys its static objects (Qt's,
// glog's, libX11's locks, the sanitizers' state). Qt ends the process by exit() from the GUI
// thread when its X connection breaks, and the objects that would stop their threads are never
// destroyed then. While a StopOnExit lives, the end of the thread that made it (an exit() on it
// included) calls its stop first, from a thread-local object's end, which glibc runs before any
// static object's end or atexit handler, whenever the static objects were made. The stop must
// make its threads give up and wait for them. A thread's stops run one at a time, in the reverse
// order of their making. Make it on the thread whose exit() must stop the threads (the GUI
// thread); destroy it anywhere: on another thread, destruction waits for the stop while it runs,
// whatever stops other threads' ends run meanwhile. A stop must not destroy its own StopOnExit.
class OS_SERVICES_EXPORT StopOnExit
{
public:
    explicit StopOnExit(std::function<void()> stop);
    ~StopOnExit();
    StopOnExit(const StopOnExit&) = delete;
    StopOnExit& operator=(const StopOnExit&) = delete;

    // True once the calling thread's end (an exit() on it included) has begun running its stops:
    // a thread started now would not be stopped, so none may be.
    static bool Ending();

private:
    struct Trigger;

    std::function<void()> m_stop;
    std::thread::id m_thread;
};

} // namespace Util
