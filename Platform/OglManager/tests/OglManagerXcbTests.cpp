// The OpenGL probe on a real X display: the driver loads beside the GUI thread, not on it.

#include "Ogl/OglManager.h"
#include "Util/StopOnExit.h"

#include "TestSupport/ProcessThreads.h"
#include "TestSupport/QtTestRun.h"
#include "TestSupport/StandInDriver.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <xcb/xcb.h>

// Xlib's macros after Qt's headers.
#include "XlibLock_p.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <link.h>
#include <linux/futex.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Another client's grab of the X server: every other connection's requests wait until it is
// released, by Release or at the latest after bound.
class ServerGrab
{
public:
    explicit ServerGrab(std::chrono::seconds bound) : m_connection(xcb_connect(nullptr, nullptr))
    {
        xcb_grab_server(m_connection);
        // A round trip: the grab holds once its reply is in.
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        m_bound = std::thread([this, bound] {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait_for(lock, bound, [this] { return m_released; });
            xcb_ungrab_server(m_connection);
            xcb_flush(m_connection);
        });
    }

    ~ServerGrab()
    {
        Release();
        xcb_disconnect(m_connection);
    }

    ServerGrab(const ServerGrab&) = delete;
    ServerGrab& operator=(const ServerGrab&) = delete;

    void Release()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_released = true;
        }
        m_changed.notify_one();
        if (m_bound.joinable())
            m_bound.join();
    }

private:
    xcb_connection_t* m_connection;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_released = false;
    std::thread m_bound;
};

// Releases grab from a thread of its own once the calling thread sleeps, as one waiting for the
// probe does, or once returned is set; released is set just before.
std::thread ReleaseOnceAsleep(ServerGrab& grab, const std::atomic<bool>& returned, std::atomic<bool>& released)
{
    return std::thread([&grab, &returned, &released, caller = ::gettid()] {
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (!returned && !TestSupport::ThreadAsleep(caller) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(1ms);
        released = true;
        grab.Release();
    });
}

int AwaitVersion(const Ogl::OglManager& manager)
{
    const auto until = std::chrono::steady_clock::now() + 60s;
    while (manager.GetOglVersion() == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(10ms);
    return manager.GetOglVersion();
}

// How many times the process has unloaded a shared object so far.
unsigned long long Unloads()
{
    unsigned long long unloads = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t size, void* data) {
            if (size >= offsetof(dl_phdr_info, dlpi_subs) + sizeof info->dlpi_subs)
                *static_cast<unsigned long long*>(data) = info->dlpi_subs;
            return 1;
        },
        &unloads);
    return unloads;
}

// The driver GLX loads for the probe's display is not unloaded with it: what the driver keeps in
// its own data stays reachable (a leak checker would report it with the frames of an unloaded
// module), and no later probe sets it up again.
TEST(OglManagerOnX, TheDriverLoadedForTheProbeStaysLoaded)
{
    Ogl::OglManager& manager = Ogl::OglManager::GetInstance();
    const unsigned long long before = Unloads();
    for (int probe = 0; probe < 2; ++probe) {
        manager.Initialize();
        ASSERT_GT(AwaitVersion(manager), 0) << "the virtual server offers Mesa's software OpenGL";
        manager.Deinitialize();
    }
    EXPECT_EQ(Unloads(), before);
}

TEST(OglManagerOnX, InitializeReturnsWhileTheProbeWaitsForTheServer)
{
    Ogl::OglManager& manager = Ogl::OglManager::GetInstance();
    {
        // Bounded, so that a probe made on the calling thread fails the test instead of hanging it.
        ServerGrab grab(20s);
        manager.Initialize();
        EXPECT_EQ(manager.GetOglVersion(), 0) << "Initialize waited for the X server";
    }
    EXPECT_GT(AwaitVersion(manager), 0) << "the virtual server offers Mesa's software OpenGL";
    manager.Deinitialize();
    EXPECT_EQ(manager.GetOglVersion(), 0);
}

TEST(OglManagerOnX, DeinitializeWaitsForTheProbeAndAnotherMayFollow)
{
    Ogl::OglManager& manager = Ogl::OglManager::GetInstance();
    {
        ServerGrab grab(20s);
        manager.Initialize();
        // The probe still waits for the server when the application ends.
        std::atomic<bool> returned{false};
        std::atomic<bool> released{false};
        std::thread release = ReleaseOnceAsleep(grab, returned, released);
        manager.Deinitialize();
        returned = true;
        release.join();
    }
    EXPECT_EQ(manager.GetOglVersion(), 0) << "a late answer outlived Deinitialize";
    manager.Initialize();
    EXPECT_GT(AwaitVersion(manager), 0);
    manager.Deinitialize();
}

TEST(OglManagerOnX, DeinitializeReturnsOnlyOnceTheProbeHasEnded)
{
    Ogl::OglManager& manager = Ogl::OglManager::GetInstance();
    ServerGrab grab(20s);
    manager.Initialize();
    std::atomic<bool> returned{false};
    std::atomic<bool> released{false};
    std::thread release = ReleaseOnceAsleep(grab, returned, released);
    manager.Deinitialize();
    const bool releasedBefore = released;
    returned = true;
    EXPECT_TRUE(releasedBefore) << "Deinitialize returned while the probe still waited for the server";
    release.join();
}

// Listens as X display :number (an abstract socket), the first number from 900 + this process's
// id % 90 that no other process on the machine holds (another run of these tests, or a server),
// among the hundred from there; -1 when every one is held.
int ListenAsDisplay(int& number)
{
    const int first = 900 + static_cast<int>(getpid() % 90);
    for (number = first; number < first + 100; ++number) {
        const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
        std::memcpy(address.sun_path + 1, path.data(), path.size());
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
        if (bind(listener, reinterpret_cast<const sockaddr*>(&address), length) == 0 && listen(listener, 4) == 0)
            return listener;
        close(listener);
    }
    return -1;
}

// Relays the X connections made to a display of its own (Number) to the display named upstream,
// and cuts each one at its first GLX request: to the client, the server went away.
class CuttingRelay
{
public:
    explicit CuttingRelay(std::string upstream) : m_upstream(std::move(upstream))
    {
        xcb_connection_t* connection = xcb_connect(m_upstream.c_str(), nullptr);
        xcb_query_extension_reply_t* glx = xcb_query_extension_reply(
            connection, xcb_query_extension(connection, 3, "GLX"), nullptr);
        m_glxOpcode = glx != nullptr && glx->present != 0 ? glx->major_opcode : 0;
        std::free(glx);
        xcb_disconnect(connection);

        m_listener = ListenAsDisplay(m_number);
        if (m_listener < 0)
            return;
        m_thread = std::thread([this] { Run(); });
    }

    ~CuttingRelay()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        close(m_listener);
    }

    CuttingRelay(const CuttingRelay&) = delete;
    CuttingRelay& operator=(const CuttingRelay&) = delete;

    bool Listening() const { return m_thread.joinable() && m_glxOpcode != 0; }
    int Number() const { return m_number; }
    bool Cut() const { return m_cut; }

private:
    struct Link
    {
        int client;
        int server;
        std::vector<unsigned char> pending; // from the client, not yet whole requests
        bool setUp = false;
    };

    int ConnectUpstream() const
    {
        const int server = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const std::string path = "/tmp/.X11-unix/X" + m_upstream.substr(1);
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        return server;
    }

    static std::size_t Padded(std::size_t length) { return (length + 3) & ~std::size_t{3}; }

    // Forwards the whole requests in pending; false at a GLX request, which is not forwarded.
    bool Forward(Link& link)
    {
        std::size_t at = 0;
        for (;;) {
            const std::size_t left = link.pending.size() - at;
            const unsigned char* bytes = link.pending.data() + at;
            std::size_t size = 0;
            if (!link.setUp) {
                // Little-endian clients only: the byte order of this machine.
                if (left < 12)
                    break;
                size = 12 + Padded(bytes[6] | bytes[7] << 8) + Padded(bytes[8] | bytes[9] << 8);
            } else {
                if (left < 4)
                    break;
                if (bytes[0] == m_glxOpcode)
                    return false;
                size = std::size_t(bytes[2] | bytes[3] << 8) * 4;
                if (size == 0) {
                    if (left < 8)
                        break;
                    size = std::size_t(bytes[4] | bytes[5] << 8 | bytes[6] << 16 | std::uint32_t(bytes[7]) << 24) * 4;
                }
            }
            if (left < size)
                break;
            if (write(link.server, bytes, size) != static_cast<ssize_t>(size))
                return false;
            link.setUp = true;
            at += size;
        }
        link.pending.erase(link.pending.begin(), link.pending.begin() + static_cast<std::ptrdiff_t>(at));
        return true;
    }

    void Run()
    {
        std::vector<Link> links;
        while (!m_stop) {
            std::vector<pollfd> watched{{m_listener, POLLIN, 0}};
            for (const Link& link : links) {
                watched.push_back({link.client, POLLIN, 0});
                watched.push_back({link.server, POLLIN, 0});
            }
            if (poll(watched.data(), watched.size(), 50) <= 0)
                continue;
            if (watched[0].revents != 0)
                links.push_back({accept(m_listener, nullptr, nullptr), ConnectUpstream(), {}, false});
            for (std::size_t i = 0; i + 1 < watched.size() - 1 && i / 2 < links.size(); i += 2) {
                Link& link = links[i / 2];
                unsigned char buffer[65536];
                bool open = true;
                if (watched[i + 2].revents != 0) {
                    const ssize_t read = recv(link.server, buffer, sizeof buffer, 0);
                    open = read > 0 && write(link.client, buffer, static_cast<std::size_t>(read)) == read;
                }
                if (open && watched[i + 1].revents != 0) {
                    const ssize_t read = recv(link.client, buffer, sizeof buffer, 0);
                    open = read > 0;
                    if (open) {
                        link.pending.insert(link.pending.end(), buffer, buffer + read);
                        open = Forward(link);
                        m_cut = m_cut || !open;
                    }
                }
                if (!open) {
                    close(link.client);
                    close(link.server);
                    link.client = link.server = -1;
                }
            }
            links.erase(std::remove_if(links.begin(), links.end(), [](const Link& link) { return link.client < 0; }),
                        links.end());
        }
        for (const Link& link : links) {
            close(link.client);
            close(link.server);
        }
    }

    std::string m_upstream;
    unsigned char m_glxOpcode = 0;
    int m_number = 0;
    int m_listener = -1;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_cut{false};
    std::thread m_thread;
};

constexpr char kCutWhileProbing[] = "--cut-while-probing";
constexpr int kProbeGaveUp = 4;
constexpr int kNotCut = 5;

// Runs this program again with option (and its argument), which makes it one of the child runs
// below; whether it ended within a minute.
bool RunAsChild(QProcess& child, const char* option, const QString& argument = {},
                QProcess::ProcessChannelMode channels = QProcess::ForwardedChannels)
{
    child.setProcessChannelMode(channels);
    QStringList arguments{QString::fromLatin1(option)};
    if (!argument.isEmpty())
        arguments << argument;
    child.start(QCoreApplication::applicationFilePath(), arguments);
    return child.waitForFinished(60000);
}

TEST(OglManagerOnX, AConnectionCutWhileTheProbeAsksTheDriverEndsTheProbeNotTheProcess)
{
    // A process of its own: on a lost connection Xlib's handler ends the process.
    QProcess probing;
    ASSERT_TRUE(RunAsChild(probing, kCutWhileProbing));
    EXPECT_EQ(probing.exitStatus(), QProcess::NormalExit) << "the process crashed";
    EXPECT_EQ(probing.exitCode(), kProbeGaveUp) << "1: Xlib ended the process from the probe's thread; "
                                                << kNotCut << ": the probe never asked for GLX";
}

// The probe alone reaches the server through the relay, which cuts it at its first GLX request;
// Qt's own connection stays. Ends with kProbeGaveUp once Deinitialize has waited for the probe.
int CutWhileProbing(int argc, char** argv)
{
    const std::string display = qEnvironmentVariable("DISPLAY").toStdString();
    CuttingRelay relay(display);
    if (!relay.Listening())
        return 2;
    std::vector<char*> arguments(argv, argv + argc);
    std::string option = "-display";
    std::string name = display;
    arguments.insert(arguments.begin() + 1, {option.data(), name.data()});
    int count = static_cast<int>(arguments.size());
    const QGuiApplication application(count, arguments.data());
    const QString relayedName = QStringLiteral(":%1").arg(relay.Number());
    // The server's cookie, when it asks for one, for the relayed display as well.
    QProcess list;
    list.start(QStringLiteral("xauth"), {QStringLiteral("list"), QString::fromStdString(display)});
    list.waitForFinished();
    const QStringList cookie = QString::fromLocal8Bit(list.readAllStandardOutput()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QTemporaryDir folder;
    if (cookie.size() >= 3) {
        const QString authority = folder.filePath(QStringLiteral("authority"));
        if (QProcess::execute(QStringLiteral("xauth"), {QStringLiteral("-f"), authority, QStringLiteral("add"), relayedName,
                                                        cookie[1], cookie[2].trimmed()}) != 0)
            return 2;
        qputenv("XAUTHORITY", QFile::encodeName(authority));
    }
    qputenv("DISPLAY", relayedName.toLocal8Bit());
    Ogl::OglManager& manager = Ogl::OglManager::GetInstance();
    manager.Initialize();
    manager.Deinitialize();
    return relay.Cut() ? kProbeGaveUp : kNotCut;
}

constexpr char kExitWhileProbing[] = "--exit-while-probing";
constexpr int kExitStatus = 3;

constexpr int kExitWentOn = 7;

TEST(OglManagerOnX, ExitWhileTheProbeRunsEndsTheProcessWithItsStatus)
{
    // A second process of this program, which leaves by exit() as Qt does when its X connection
    // breaks, while its probe, its display open, waits for the server inside the driver.
    QProcess probing;
    ASSERT_TRUE(RunAsChild(probing, kExitWhileProbing));
    EXPECT_EQ(probing.exitStatus(), QProcess::NormalExit) << "the process crashed on its way out";
    EXPECT_EQ(probing.exitCode(), kExitStatus) << kExitWentOn << ": the exit handlers ran while the probe was inside; "
                                               << kNotCut << ": the probe never opened its display";
}

// Set on the probe's thread once its display is open and the server grabbed.
std::mutex s_probeMutex;
std::condition_variable s_probeOpened;
bool s_probeInside = false;
// Held to the end: exit() destroys no local object, and a static one would release it.
ServerGrab* s_grab = nullptr;

// Once the probe's display is open, another client grabs the server, so the probe waits for it in
// its first request to the driver; whether that came within the bound.
bool HoldTheProbeInTheDriver()
{
    Ogl::OglManager::SetDisplayOpenedHookForTesting([] {
        s_grab = new ServerGrab(20s);
        {
            const std::lock_guard<std::mutex> lock(s_probeMutex);
            s_probeInside = true;
        }
        s_probeOpened.notify_all();
    });
    Ogl::OglManager::GetInstance().Initialize();
    std::unique_lock<std::mutex> lock(s_probeMutex);
    return s_probeOpened.wait_for(lock, 30s, [] { return s_probeInside; });
}

// Qt's connection and the probe's go to the display; exit() comes while the probe is held in the
// driver. Ends with kExitWentOn when the exit handlers run while the probe is still there.
int ExitWhileProbing(int argc, char** argv)
{
    const QGuiApplication application(argc, argv);
    if (!HoldTheProbeInTheDriver())
        return kNotCut;
    // Registered last, so run first of the exit handlers, before any static object's end; the
    // grab holds the probe inside until the process has ended.
    std::atexit([] {
        std::fputs("the exit handlers ran while the probe was inside the driver\n", stderr);
        std::_Exit(kExitWentOn);
    });
    std::exit(kExitStatus);
}

constexpr char kExitAsTheProbeLeaves[] = "--exit-as-the-probe-leaves";
constexpr char kWentOnOnceTheProbeEnded[] = "the exit handlers ran once the probe had ended";

TEST(OglManagerOnX, ExitWaitsForAProbeThatLeavesTheDriverWithinTheBound)
{
    // As above, but the server lets the probe go once the exit waits for it: the exit then goes on
    // through its handlers and the static objects' end instead of ending the process at once.
    QProcess probing;
    ASSERT_TRUE(RunAsChild(probing, kExitAsTheProbeLeaves, {}, QProcess::MergedChannels));
    const QByteArray output = probing.readAll();
    EXPECT_EQ(probing.exitStatus(), QProcess::NormalExit) << "the process crashed on its way out\n" << output.constData();
    EXPECT_EQ(probing.exitCode(), kExitStatus) << kExitWentOn << ": the exit went on while the probe still ran; "
                                               << kNotCut << ": the probe never opened its display\n"
                                               << output.constData();
    EXPECT_TRUE(output.contains(kWentOnOnceTheProbeEnded))
        << "the exit did not go on through its handlers once the probe had ended\n" << output.constData();
}

// Set once the probe's stop has returned: the grab then ends at once, if it has not yet.
std::atomic<bool> s_probeStopReturned{false};
std::atomic<bool> s_probeReleased{false};
std::thread s_release;
pid_t s_exitingThread = 0;
// Set once the probe, out of the driver, is let go of to give its answer and end.
std::atomic<bool> s_probeLetGo{false};

// Whether the thread waiter sleeps until the thread awaited has ended, as one that joins it does:
// it waits on the word the kernel clears at that thread's end, which holds the thread's id till then.
bool WaitsForTheEndOf(pid_t waiter, pid_t awaited)
{
    const std::string path = "/proc/self/task/" + std::to_string(waiter) + "/syscall";
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    char text[256];
    const ssize_t length = ::read(file, text, sizeof text - 1);
    ::close(file);
    if (length <= 0)
        return false;
    text[length] = '\0';
    // A thread asleep in a system call shows its number and arguments; one that runs, "running".
    long call = 0;
    unsigned long operation = 0;
    unsigned long expected = 0;
    if (std::sscanf(text, "%ld %*x %lx %lx", &call, &operation, &expected) != 3 || call != SYS_futex)
        return false;
    const unsigned long command = operation & FUTEX_CMD_MASK;
    return (command == FUTEX_WAIT || command == FUTEX_WAIT_BITSET)
        && static_cast<std::uint32_t>(expected) == static_cast<std::uint32_t>(awaited);
}

// Holds the probe, out of the driver but before its answer, until the exiting thread waits for its
// end: an exit that waited for it only while it was inside finds it held, whatever the timing.
void HoldTheProbeOnceOut()
{
    const pid_t probe = ::gettid();
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (!WaitsForTheEndOf(s_exitingThread, probe) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(1ms);
    s_probeLetGo = true;
}

// As ExitWhileProbing, but the grab ends once the GUI thread sleeps during exit(), as it does while
// it waits for the probe, and the probe, once out of the driver, waits for the exit to wait for its
// end. Ends with kExitWentOn when the probe has not been let go of once its stop has returned.
int ExitAsTheProbeLeaves(int argc, char** argv)
{
    const QGuiApplication application(argc, argv);
    // A thread's stops run in the reverse order of their making: this one after the probe's.
    static const Util::StopOnExit* const afterTheProbe = new Util::StopOnExit([] {
        if (!s_probeLetGo) {
            std::fputs("the exit went past the probe's stop while the probe still ran\n", stderr);
            std::_Exit(kExitWentOn);
        }
        s_probeStopReturned = true;
        if (s_release.joinable())
            s_release.join();
    });
    (void)afterTheProbe;
    s_exitingThread = ::gettid();
    Ogl::OglManager::SetDriverLeftHookForTesting(HoldTheProbeOnceOut);
    if (!HoldTheProbeInTheDriver())
        return kNotCut;
    // And this one before it.
    static const Util::StopOnExit* const letGo = new Util::StopOnExit(
        [] { s_release = ReleaseOnceAsleep(*s_grab, s_probeStopReturned, s_probeReleased); });
    (void)letGo;
    std::atexit([] { std::fprintf(stderr, "%s\n", kWentOnOnceTheProbeEnded); });
    std::exit(kExitStatus);
}

// Takes X connections on a display of its own (Number) and answers none: its client waits inside
// XOpenDisplay for the server's greeting until the server closes the connection, holdMs after it
// came (never when holdMs is negative).
class SilentServer
{
public:
    explicit SilentServer(int holdMs) : m_holdMs(holdMs)
    {
        m_listener = ListenAsDisplay(m_number);
        if (m_listener < 0)
            return;
        // Never joined: the child runs end by exit().
        std::thread([this] { Run(); }).detach();
        m_listening = true;
    }

    // Left to the process's end, with its thread.
    ~SilentServer() = delete;
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    bool Listening() const { return m_listening; }
    int Number() const { return m_number; }

    bool AwaitClient(std::chrono::seconds bound)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, bound, [this] { return m_client; });
    }

    // Whether the client was let go of: set before its connection closes.
    bool Released() const { return m_released; }

private:
    void Run()
    {
        const int client = accept(m_listener, nullptr, nullptr);
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_client = true;
        }
        m_changed.notify_all();
        if (m_holdMs < 0)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(m_holdMs));
        m_released = true;
        close(client);
    }

    const int m_holdMs;
    int m_number = 0;
    int m_listener = -1;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_client = false;
    std::atomic<bool> m_released{false};
    bool m_listening = false;
};

TEST(OglManagerOnX, AConnectionLostUnderAnXlibCallLeavesTheDisplayAsItsCallerHeldIt)
{
    // The probe's connection returns from its I/O error to the function that met it: that
    // function then releases the display's lock, and no hold of Xlib's error path may outlive it.
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const XIOErrorHandler previous = XSetIOErrorHandler([](Display*) { return 0; });
    XSetIOErrorExitHandler(display, Ogl::ReturnToTheCaller, nullptr);
    shutdown(ConnectionNumber(display), SHUT_RDWR);
    XSync(display, False);
    XSetIOErrorHandler(previous);
    std::atomic<bool> taken{false};
    std::thread other([display, &taken] {
        XLockDisplay(display);
        XUnlockDisplay(display);
        taken = true;
    });
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (!taken && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(1ms);
    if (!taken) {
        // Blocked for good: left to the process's end, with the display.
        other.detach();
        FAIL() << "the display stayed held for the thread that met the error";
    }
    other.join();
    XCloseDisplay(display);
}

constexpr char kExitWhileOpening[] = "--exit-while-opening";
constexpr int kStillInXlib = 6;

TEST(OglManagerOnX, ExitWhileTheProbeOpensItsConnectionWaitsForItToLeaveXlib)
{
    // Xlib's XOpenDisplay holds libX11's global lock while it waits for the server's greeting, and
    // exit() ends with libX11's destructor, which frees that lock.
    struct Case
    {
        const char* fault;
        int holdMs;
    };
    const Case cases[] = {
        {"exit_went_on_while_the_probe_waited_for_a_server_that_answered_later", 500},
        {"exit_went_on_while_the_probe_waited_for_a_server_that_never_answers", -1},
    };
    for (const Case& c : cases) {
        QProcess child;
        ASSERT_TRUE(RunAsChild(child, kExitWhileOpening, QString::number(c.holdMs))) << c.fault;
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << c.fault << ": the process crashed";
        EXPECT_EQ(child.exitCode(), kExitStatus)
            << c.fault << " (" << kStillInXlib << ": the exit handlers ran while the probe was still in XOpenDisplay)";
    }
}

SilentServer* s_silentServer = nullptr;

// Qt's connection goes to the display, the probe's to a silent server; exit() while the probe waits
// for its greeting. Ends with kStillInXlib when the exit handlers find it still waiting.
int ExitWhileOpening(int argc, char** argv, int holdMs)
{
    const QGuiApplication application(argc, argv);
    s_silentServer = new SilentServer(holdMs);
    if (!s_silentServer->Listening())
        return 2;
    const std::string display = ":" + std::to_string(s_silentServer->Number());
    qputenv("DISPLAY", display.c_str());
    Ogl::OglManager::GetInstance().Initialize();
    if (!s_silentServer->AwaitClient(std::chrono::seconds(30)))
        return kNotCut;
    // Registered last, so run first of the exit handlers, before any static object's end.
    std::atexit([] {
        if (!s_silentServer->Released()) {
            std::fputs("the exit handlers ran while the probe was still in XOpenDisplay\n", stderr);
            std::_Exit(kStillInXlib);
        }
    });
    std::exit(kExitStatus);
}

constexpr char kProbeOnce[] = "--probe-once";

// One probe to its end, then the process's own end.
int ProbeOnce(int argc, char** argv)
{
    const QGuiApplication application(argc, argv);
    Ogl::OglManager& manager = Ogl::OglManager::GetInstance();
    manager.Initialize();
    manager.Deinitialize();
    return 0;
}

// A driver that GLX loads for the probe's display and unloads again, before the probe could keep
// it, keeping data of its own, is not the program's leak.
TEST(OglManagerOnX, ADriverUnloadedUnderTheProbeLeavesNothingToReport)
{
    const TestSupport::StandInDriverRun run = TestSupport::RunWithStandInDriver({QString::fromLatin1(kProbeOnce)});
    ASSERT_TRUE(run.finished) << run.output.constData();
    EXPECT_EQ(run.exitCode, 0) << run.output.constData();
    EXPECT_FALSE(run.output.contains("LeakSanitizer")) << run.output.constData();
    if (!run.reached)
        GTEST_SKIP() << "the probe loaded no driver through Mesa's loader: the stand-in was never reached";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], kExitWhileOpening) == 0)
        return ExitWhileOpening(argc, argv, std::atoi(argv[2]));
    if (argc == 2 && std::strcmp(argv[1], kCutWhileProbing) == 0)
        return CutWhileProbing(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], kExitWhileProbing) == 0)
        return ExitWhileProbing(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], kExitAsTheProbeLeaves) == 0)
        return ExitAsTheProbeLeaves(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], kProbeOnce) == 0)
        return ProbeOnce(argc, argv);
    return TestSupport::RunQtTests<QGuiApplication>(argc, argv);
}
