#pragma once

#include <memory>
#include <mutex>
#include <thread>

#define OGL_MANAGER_EXPORT __attribute__((visibility("default")))

namespace Util {
class StopOnExit;
}

namespace Ogl {

// The process's OpenGL set-up. Initialize learns once the OpenGL version the system offers
// (major * 100 + minor; 0 when there is no OpenGL, as on the offscreen platform); it never
// throws. On X11 it only starts the probe, which asks the driver over an X connection of its own
// on a thread of its own, so that the GUI thread goes on while the driver loads; elsewhere it
// probes through Qt before it returns. Call Initialize and Deinitialize on the GUI thread, after
// the application object exists and before it goes. An exit() on that thread (Qt's, when its X
// connection breaks) first waits for the probe to leave Xlib and the OpenGL libraries, whose
// static objects exit() destroys, and joins it; a probe that a server which does not answer holds
// there for 5 s ends the process at once with exit()'s status, before any static object's end.
class OGL_MANAGER_EXPORT OglManager
{
public:
    static OglManager& GetInstance();

    void Initialize();
    // 0 before Initialize, while the probe runs and after Deinitialize.
    int GetOglVersion() const;
    // Waits for a probe still running. Safe when never initialised, and more than once.
    void Deinitialize();

    // Tests put a hook in place that the probe calls on its thread once its X connection is open,
    // before its first request to the driver; none (null) by default.
    static void SetDisplayOpenedHookForTesting(void (*opened)());
    // Tests put a hook in place that the probe calls on its thread once it has left Xlib and the
    // OpenGL libraries, before it gives its answer and ends; none (null) by default.
    static void SetDriverLeftHookForTesting(void (*left)());

private:
    OglManager();
    ~OglManager();
    void StopOnExit();

    mutable std::mutex m_mutex;
    int m_version = 0;
    std::thread m_probe;
    std::unique_ptr<Util::StopOnExit> m_stopOnExit;
};

} // namespace Ogl
