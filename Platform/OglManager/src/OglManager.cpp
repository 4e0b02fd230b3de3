#include "Ogl/OglManager.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>

#include <malloc.h>

namespace Ogl {

OglManager& OglManager::GetInstance()
{
    static OglManager manager;
    return manager;
}

void OglManager::Initialize()
{
    int version = 0;
    if (QGuiApplication::instance() != nullptr) {
        QOffscreenSurface surface;
        surface.create();
        QOpenGLContext context;
        if (surface.isValid() && context.create() && context.makeCurrent(&surface)) {
            const QSurfaceFormat format = context.format();
            version = format.majorVersion() * 100 + format.minorVersion();
            context.doneCurrent();
        }
    }
    // The driver frees most of what its context set up, but the heap keeps the pages; without
    // this they would add to the process's peak once the first window paints.
    malloc_trim(0);
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_version = version;
}

int OglManager::GetOglVersion() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_version;
}

void OglManager::Deinitialize()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_version = 0;
}

} // namespace Ogl
