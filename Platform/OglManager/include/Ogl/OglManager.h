#pragma once

#include <mutex>
#include <thread>

#define OGL_MANAGER_EXPORT __attribute__((visibility("default")))

namespace Ogl {

// The process's OpenGL set-up. Initialize learns once the OpenGL version the system offers
// (major * 100 + minor; 0 when there is no OpenGL, as on the offscreen platform); it never
// throws. On X11 it only starts the probe, which asks the driver over an X connection of its own
// on a thread of its own, so that the GUI thread goes on while the driver loads; elsewhere it
// probes through Qt before it returns. Call Initialize and Deinitialize on the GUI thread, after
// the application object exists and before it goes.
class OGL_MANAGER_EXPORT OglManager
{
public:
    static OglManager& GetInstance();

    void Initialize();
    // 0 before Initialize, while the probe runs and after Deinitialize.
    int GetOglVersion() const;
    // Waits for a probe still running. Safe when never initialised, and more than once.
    void Deinitialize();

private:
    OglManager() = default;
    ~OglManager();

    mutable std::mutex m_mutex;
    int m_version = 0;
    std::thread m_probe;
};

} // namespace Ogl
