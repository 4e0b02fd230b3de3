#pragma once

#include <mutex>

#define OGL_MANAGER_EXPORT __attribute__((visibility("default")))

namespace Ogl {

// The process's OpenGL set-up. Initialize makes a context once to learn the version the system
// offers (major * 100 + minor; 0 when there is no OpenGL, as on the offscreen platform); it
// never throws. Call it and Deinitialize on the GUI thread, after the application object exists.
class OGL_MANAGER_EXPORT OglManager
{
public:
    static OglManager& GetInstance();

    void Initialize();
    // 0 before Initialize and after Deinitialize.
    int GetOglVersion() const;
    // Safe when never initialised, and more than once.
    void Deinitialize();

private:
    OglManager() = default;

    mutable std::mutex m_mutex;
    int m_version = 0;
};

} // namespace Ogl
