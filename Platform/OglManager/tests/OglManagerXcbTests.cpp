// The OpenGL probe on a real X display: the driver loads beside the GUI thread, not on it.

#include "Ogl/OglManager.h"

#include "TestSupport/QtTestRun.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>

#include <xcb/xcb.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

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

int AwaitVersion(const Ogl::OglManager& manager)
{
    const auto until = std::chrono::steady_clock::now() + 60s;
    while (manager.GetOglVersion() == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(10ms);
    return manager.GetOglVersion();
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
        std::thread release([&grab] {
            std::this_thread::sleep_for(200ms);
            grab.Release();
        });
        manager.Deinitialize();
        release.join();
    }
    EXPECT_EQ(manager.GetOglVersion(), 0) << "a late answer outlived Deinitialize";
    manager.Initialize();
    EXPECT_GT(AwaitVersion(manager), 0);
    manager.Deinitialize();
}

constexpr char kExitWhileProbing[] = "--exit-while-probing";
constexpr int kExitStatus = 3;

TEST(OglManagerOnX, ExitWhileTheProbeRunsEndsTheProcessWithItsStatus)
{
    // A second process of this program, which leaves by exit() as Qt does when its X connection
    // breaks, while its probe still waits for the server.
    QProcess probing;
    probing.setProcessChannelMode(QProcess::ForwardedChannels);
    probing.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kExitWhileProbing)});
    ASSERT_TRUE(probing.waitForFinished(60000));
    EXPECT_EQ(probing.exitStatus(), QProcess::NormalExit) << "the process crashed on its way out";
    EXPECT_EQ(probing.exitCode(), kExitStatus);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], kExitWhileProbing) == 0) {
        const QGuiApplication application(argc, argv);
        // Held to the end: exit() destroys no local object, and a static one would release it.
        static const ServerGrab* const grab = new ServerGrab(20s);
        (void)grab;
        Ogl::OglManager::GetInstance().Initialize();
        std::exit(kExitStatus);
    }
    return TestSupport::RunQtTests<QGuiApplication>(argc, argv);
}
