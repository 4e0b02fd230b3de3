#include "Ogl/OglManager.h"

#include "LoadedModules_p.h"
#include "Util/StopOnExit.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>

// Xlib's macros after Qt's headers.
#include "XlibLock_p.h"

#include <GL/glx.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>

#include <dlfcn.h>
#include <malloc.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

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

// How long an exit() waits for the probe to leave Xlib and the OpenGL libraries. Without its
// server the probe's requests fail at once; a server that is there but does not answer (a grab,
// a relay that hangs) may hold it for ever.
constexpr std::chrono::seconds kExitWait(5);

std::atomic<void (*)()> s_displayOpenedHook{nullptr};
std::atomic<void (*)()> s_driverLeftHook{nullptr};

void CallHook(const std::atomic<void (*)()>& hook)
{
    if (void (*const call)() = hook.load())
        call();
}

// Ends the process with exit()'s status before any static object's end.
void EndAtOnce(int status, void*)
{
    std::fflush(nullptr);
    _exit(status);
}

// The probe's time in Xlib and the OpenGL libraries, from before its X connection opens to after
// it is closed. Qt ends the process by exit() from the GUI thread when its X connection breaks,
// and exit() destroys those libraries' static objects (libX11's destructor frees the locks that
// XOpenDisplay holds while it waits for the server): the exit stop of the thread that starts the
// probe closes the gate, which the probe then gives up at its next step, and waits for it to leave.
class DriverGate
{
public:
    // False once the process ends: the probe must give up.
    bool Enter()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_inside = !m_closed;
        return m_inside;
    }

    void Leave()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_inside = false;
        }
        m_changed.notify_all();
    }

    bool Closed() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_closed;
    }

    // Whether the probe left within the wait.
    bool Close(std::chrono::milliseconds wait)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_closed = true;
        return m_changed.wait_for(lock, wait, [this] { return !m_inside; });
    }

    static DriverGate& Instance()
    {
        // Never destroyed: a probe may still pass it while the process ends.
        static DriverGate* const gate = new DriverGate;
        return *gate;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_inside = false;
    bool m_closed = false;
};

// The probe's pass through the gate, left when it goes.
class DriverUse
{
public:
    DriverUse() = default;
    ~DriverUse()
    {
        if (m_inside)
            DriverGate::Instance().Leave();
    }
    DriverUse(const DriverUse&) = delete;
    DriverUse& operator=(const DriverUse&) = delete;

    bool Enter() { return m_inside = DriverGate::Instance().Enter(); }

private:
    bool m_inside = false;
};

// The probe's own X connection. When the server goes away, Xlib's handlers would end the process
// from the probe's thread while Qt ends it from the GUI thread for its own connection; here the
// probe learns of the loss instead, and then sends nothing more.
class ProbeDisplay
{
public:
    ProbeDisplay()
    {
        t_probing = true;
        m_display = XOpenDisplay(nullptr);
        if (m_display != nullptr) {
            t_display = m_display;
            XSetIOErrorExitHandler(m_display, ReturnToTheCaller, nullptr);
        }
    }

    ~ProbeDisplay()
    {
        // Closing the display unloads the driver GLX loaded for it. Mesa's drivers keep what they
        // set up once in their own data (the processor's caches, on some processors): unloaded,
        // that memory would be left with nothing pointing to it, and set up again by the next load.
        m_driver.KeepLoaded();
        // Xlib sends nothing more on a connection it has seen break; closing frees the client's side.
        if (m_display != nullptr)
            XCloseDisplay(m_display);
        t_display = nullptr;
        t_lost = false;
        t_probing = false;
    }

    ProbeDisplay(const ProbeDisplay&) = delete;
    ProbeDisplay& operator=(const ProbeDisplay&) = delete;

    Display* Get() const { return m_display; }
    // Mesa speaks through XCB as well as Xlib: a break either of them saw. Once lost, the driver's
    // state for the display may be half made, and no further call into it is safe.
    bool Lost() const { return t_lost || xcb_connection_has_error(XGetXCBConnection(m_display)) != 0; }
    // Lost, or the process ends and waits for the probe: no further step.
    bool GiveUp() const { return Lost() || DriverGate::Instance().Closed(); }

    // Process-wide: Xlib has one I/O error handler for all connections. The others keep theirs
    // (Qt's, which ends the process). Installed on the GUI thread, once Qt has set its own.
    static void HandleIoErrors()
    {
        static std::once_flag installed;
        std::call_once(installed, [] {
            s_previous = XSetIOErrorHandler(OnIoError);
            struct sigaction action = {};
            action.sa_sigaction = OnFault;
            action.sa_flags = SA_SIGINFO;
            sigemptyset(&action.sa_mask);
            sigaction(SIGSEGV, &action, &s_previousFault);
        });
    }

private:
    // Mesa 22 reads the replies of a broken connection without looking (its check for shared
    // memory, while a screen is set up), so the server's loss may fault the probe inside the
    // driver. Such a fault ends the process as Xlib ends it on a lost connection; any other goes
    // on to the handler before (the crash report).
    static void OnFault(int signal, siginfo_t* info, void* context)
    {
        if (t_display != nullptr && xcb_connection_has_error(XGetXCBConnection(t_display)) != 0) {
            static const char message[] = "The X11 connection of the OpenGL probe broke inside the driver\n";
            (void)!write(STDERR_FILENO, message, sizeof message - 1);
            _exit(1);
        }
        if ((s_previousFault.sa_flags & SA_SIGINFO) != 0) {
            s_previousFault.sa_sigaction(signal, info, context);
        } else if (s_previousFault.sa_handler != SIG_DFL && s_previousFault.sa_handler != SIG_IGN) {
            s_previousFault.sa_handler(signal);
        } else {
            // The fault comes again on return, and ends the process as it would have.
            ::signal(SIGSEGV, SIG_DFL);
        }
    }

    static int OnIoError(Display* display)
    {
        if (!t_probing)
            return s_previous(display);
        if (display != t_display) {
            // The connection broke while XOpenDisplay still talked to the server, before its exit
            // handler could be set, and Xlib exits once this returns: end as Qt ends on a lost
            // connection, without running the exit handlers beside the GUI thread's.
            std::fputs("The X11 connection of the OpenGL probe broke while it opened\n", stderr);
            _exit(1);
        }
        t_lost = true;
        return 0;
    }

    static inline XIOErrorHandler s_previous = nullptr;
    static inline struct sigaction s_previousFault = {};
    static inline thread_local bool t_probing = false;
    static inline thread_local Display* t_display = nullptr;
    static inline thread_local bool t_lost = false;

    // Made before the display opens: the driver comes with the first GLX request on it.
    ModulesLoadedMeanwhile m_driver;
    Display* m_display = nullptr;
};

// Mesa tells the version without a context, which spares the rasteriser threads and the memory
// a context sets up. 0 when the driver cannot tell it that way.
int RendererVersion(const Glx& glx, const ProbeDisplay& display, int screen)
{
    if (!HasExtension(glx.queryExtensionsString(display.Get(), screen), "GLX_MESA_query_renderer") || display.GiveUp())
        return 0;
    const auto query = reinterpret_cast<PFNGLXQUERYRENDERERINTEGERMESAPROC>(
        glx.getProcAddress(reinterpret_cast<const GLubyte*>("glXQueryRendererIntegerMESA")));
    unsigned int version[3] = {};
    if (query == nullptr
        || !query(display.Get(), screen, 0, GLX_RENDERER_OPENGL_COMPATIBILITY_PROFILE_VERSION_MESA, version)
        || display.GiveUp())
        return 0;
    return int(version[0] * 100 + version[1]);
}

// The version of a context made current on a one-pixel pbuffer.
int ContextVersion(const Glx& glx, const ProbeDisplay& probeDisplay, int screen)
{
    Display* const display = probeDisplay.Get();
    const int attributes[] = {GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT, None};
    int count = 0;
    GLXFBConfig* configs = glx.chooseFbConfig(display, screen, attributes, &count);
    if (configs == nullptr)
        return 0;
    int version = 0;
    if (count > 0 && !probeDisplay.GiveUp()) {
        const int size[] = {GLX_PBUFFER_WIDTH, 1, GLX_PBUFFER_HEIGHT, 1, None};
        const GLXPbuffer pbuffer = glx.createPbuffer(display, configs[0], size);
        const GLXContext context = probeDisplay.GiveUp()
            ? nullptr
            : glx.createNewContext(display, configs[0], GLX_RGBA_TYPE, nullptr, True);
        if (pbuffer != 0 && context != nullptr && !probeDisplay.GiveUp()
            && glx.makeContextCurrent(display, pbuffer, pbuffer, context)) {
            if (!probeDisplay.GiveUp()) {
                const auto* text = reinterpret_cast<const char*>(glx.getString(GL_VERSION));
                int major = 0;
                int minor = 0;
                if (text != nullptr && std::sscanf(text, "%d.%d", &major, &minor) == 2)
                    version = major * 100 + minor;
            }
            // A context still current would outlive its destruction below.
            if (!probeDisplay.Lost())
                glx.makeContextCurrent(display, None, None, nullptr);
        }
        // What the client holds of them is freed even on a lost connection, where Xlib sends nothing.
        if (context != nullptr)
            glx.destroyContext(display, context);
        if (pbuffer != 0)
            glx.destroyPbuffer(display, pbuffer);
    }
    XFree(configs);
    return probeDisplay.GiveUp() ? 0 : version;
}

// The version a context of Qt's default format gets: the driver's compatibility profile. Its own
// X connection keeps the driver off the one Qt reads on the GUI thread.
int ProbeGlx()
{
    DriverUse driver;
    if (!driver.Enter())
        return 0;
    // Never closed: a driver does not unload cleanly.
    void* library = dlopen("libGL.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr)
        return 0;
    const Glx glx(library);
    if (!glx.Complete())
        return 0;
    // Closed before the gate is left.
    const ProbeDisplay display;
    if (display.Get() == nullptr || display.GiveUp())
        return 0;
    CallHook(s_displayOpenedHook);
    const int screen = DefaultScreen(display.Get());
    const int version = RendererVersion(glx, display, screen);
    return version != 0 || display.GiveUp() ? version : ContextVersion(glx, display, screen);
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

OglManager::OglManager() = default;

OglManager::~OglManager()
{
    // Reached with a probe still running only when the process ends without Deinitialize, where
    // the exit stop could not wait for it: the probe ends with the process.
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
        if (Util::StopOnExit::Ending())
            return answer(0);
        ProbeDisplay::HandleIoErrors();
        if (!m_stopOnExit)
            m_stopOnExit = std::make_unique<Util::StopOnExit>([this] { StopOnExit(); });
        if (!m_probe.joinable())
            m_probe = std::thread([answer] {
                const int version = ProbeGlx();
                CallHook(s_driverLeftHook);
                answer(version);
            });
    } else {
        answer(ProbeQt());
    }
}

void OglManager::StopOnExit()
{
    // A probe still inside after the wait cannot be waited for: the process then ends with exit()'s
    // status once the other stops have run, before libX11's end and the static objects' (the log
    // files are flushed; nothing else runs).
    if (!DriverGate::Instance().Close(kExitWait)) {
        on_exit(EndAtOnce, nullptr);
        return;
    }
    // Out of the libraries, it only gives its answer.
    if (m_probe.joinable())
        m_probe.join();
}

void OglManager::SetDisplayOpenedHookForTesting(void (*opened)())
{
    s_displayOpenedHook = opened;
}

void OglManager::SetDriverLeftHookForTesting(void (*left)())
{
    s_driverLeftHook = left;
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
