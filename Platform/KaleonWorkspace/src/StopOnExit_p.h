#pragma once

#include <functional>
#include <thread>

namespace Kaleon {

// Workers must not run on while exit() destroys the process's static objects (Qt's image
// readers, glog, the sanitizers' state): Qt ends the process by exit() from the GUI thread when
// its X connection breaks, and the windows that would stop their workers are never destroyed.
// While a StopOnExit lives, an exit() on the thread that made it calls its stop first, from a
// thread-local object's end, which glibc runs before any static object's end or atexit handler,
// whenever the static objects were made. The stop must make its workers give up and wait for
// them. Stops run in the reverse order of their making. Make on the GUI thread; destroy anywhere.
class StopOnExit
{
public:
    explicit StopOnExit(std::function<void()> stop);
    ~StopOnExit();
    StopOnExit(const StopOnExit&) = delete;
    StopOnExit& operator=(const StopOnExit&) = delete;

private:
    struct Trigger;

    std::function<void()> m_stop;
    std::thread::id m_thread;
};

} // namespace Kaleon
