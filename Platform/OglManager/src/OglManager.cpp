#include "Ogl/OglManager.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <dlfcn.h>
#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace Ogl {

namespace {

// The entry points of the system's GLX library, looked up when the probe runs: the editor's
// windows are painted by the raster engine, so nothing else loads the library or its driver.
struct Glx
{
    explicit Glx(void* library)
    {
        Resolve(library, "glXQueryExtensionsString", queryExtensionsString);
        Resolve(library, "glXGetProcAddressARB", getProcAddress);
        Resolve(library, "glXChooseFBConfig", chooseFbConfig);
        Resolve(library, "glXCreatePbuffer", createPbuffer);
        Resolve(library, "glXDestroyPbuffer", destroyPbuffer);
        Resolve(library, "glXCreateNewContext", createNewContext);
        Resolve(library, "glXDestroyContext", destroyContext);
        Resolve(library, "glXMakeContextCurrent", makeContextCurrent);
        Resolve(library, "glGetString", getString);
    }

    bool Complete() const
    {
        return queryExtensionsString && getProcAddress && chooseFbConfig && createPbuffer && destroyPbuffer
            && createNewContext && destroyContext && makeContextCurrent && getString;
    }

    template <class Function>
    static void Resolve(void* library, const char* name, Function*& function)
    {
        function = reinterpret_cast<Function*>(dlsym(library, name));
    }

    decltype(glXQueryExtensionsString)* queryExtensionsString = nullptr;
    decltype(glXGetProcAddressARB)* getProcAddress = nullptr;
    decltype(glXChooseFBConfig)* chooseFbConfig = nullptr;
    decltype(glXCreatePbuffer)* createPbuffer = nullptr;
    decltype(glXDestroyPbuffer)* destroyPbuffer = nullptr;
    decltype(glXCreateNewContext)* createNewContext = nullptr;
    decltype(glXDestroyContext)* destroyContext = nullptr;
    decltype(glXMakeContextCurrent)* makeContextCurrent = nullptr;
    decltype(glGetString)* getString = nullptr;
};

bool HasExtension(const char* extensions, const char* name)
{
    const std::size_t length = std::strlen(name);
    for (const char* at = extensions; at != nullptr && (at = std::strstr(at, name)) != nullptr; at += length) {
        const bool starts = at == extensions || at[-1] == ' ';
        if (starts && (at[length] == ' ' || at[length] == '\0'))
            return true;
    }
    return false;
}

// Mesa tells the version without a context, which spares the rasteriser threads and the memory
// a context sets up. 0 when the driver cannot tell it that way.
int RendererVersion(const Glx& glx, Display* display, int screen)
{
    if (!HasExtension(glx.queryExtensionsString(display, screen), "GLX_MESA_query_renderer"))
        return 0;
    const auto query = reinterpret_cast<PFNGLXQUERYRENDERERINTEGERMESAPROC>(
        glx.getProcAddress(reinterpret_cast<const GLubyte*>("glXQueryRendererIntegerMESA")));
    unsigned int version[3] = {};
    if (query == nullptr
        || !query(display, screen, 0, GLX_RENDERER_OPENGL_COMPATIBILITY_PROFILE_VERSION_MESA, version))
        return 0;
    return int(version[0] * 100 + version[1]);
}

// The version of a context made current on a one-pixel pbuffer.
int ContextVersion(const Glx& glx, Display* display, int screen)
{
    const int attributes[] = {GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT, None};
    int count = 0;
    GLXFBConfig* configs = glx.chooseFbConfig(display, screen, attributes, &count);
    if (configs == nullptr)
        return 0;
    int version = 0;
    if (count > 0) {
        const int size[] = {GLX_PBUFFER_WIDTH, 1, GLX_PBUFFER_HEIGHT, 1, None};
        const GLXPbuffer pbuffer = glx.createPbuffer(display, configs[0], size);
        const GLXContext context = glx.createNewContext(display, configs[0], GLX_RGBA_TYPE, nullptr, True);
        if (pbuffer != 0 && context != nullptr && glx.makeContextCurrent(display, pbuffer, pbuffer, context)) {
            const auto* text = reinterpret_cast<const char*>(glx.getString(GL_VERSION));
            int major = 0;
            int minor = 0;
            if (text != nullptr && std::sscanf(text, "%d.%d", &major, &minor) == 2)
                version = major * 100 + minor;
            glx.makeContextCurrent(display, None, None, nullptr);
        }
        if (context != nullptr)
            glx.destroyContext(display, context);
        if (pbuffer != 0)
            glx.destroyPbuffer(display, pbuffer);
    }
    XFree(configs);
    return version;
}

// The version a context of Qt's default format gets: the driver's compatibility profile. Its own
// X connection keeps the driver off the one Qt reads on the GUI thread.
int ProbeGlx()
{
    // Never closed: a driver does not unload cleanly.
    void* library = dlopen("libGL.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr)
        return 0;
    const Glx glx(library);
    const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!glx.Complete() || !display)
        return 0;
    const int screen = DefaultScreen(display.get());
    const int version = RendererVersion(glx, display.get(), screen);
    return version != 0 ? version : ContextVersion(glx, display.get(), screen);
}

int ProbeQt()
{
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!surface.isValid() || !context.create() || !context.makeCurrent(&surface))
        return 0;
    const QSurfaceFormat format = context.format();
    context.doneCurrent();
    return format.majorVersion() * 100 + format.minorVersion();
}

} // namespace

OglManager& OglManager::GetInstance()
{
    static OglManager manager;
    return manager;
}

OglManager::~OglManager()
{
    // Reached with a probe still running only when the process ends without Deinitialize (Qt ends
    // it so when its X connection breaks): the probe ends with the process.
    if (m_probe.joinable())
        m_probe.detach();
}

void OglManager::Initialize()
{
    const auto answer = [this](int version) {
        // The driver frees most of what it set up, but the heap keeps the pages.
        malloc_trim(0);
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_version = version;
    };
    if (QGuiApplication::instance() == nullptr) {
        answer(0);
    } else if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (!m_probe.joinable())
            m_probe = std::thread([answer] { answer(ProbeGlx()); });
    } else {
        answer(ProbeQt());
    }
}

int OglManager::GetOglVersion() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_version;
}

void OglManager::Deinitialize()
{
    if (m_probe.joinable())
        m_probe.join();
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_version = 0;
}

} // namespace Ogl
