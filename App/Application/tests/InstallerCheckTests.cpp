/*
 * Runs Application::CheckRunnedInstaller against an installer mutex that the test holds, releases
 * or makes unusable, and times how long the check waits. A free mutex answers false at once and is
 * left free. A held one answers true only after a pause and one more try. If the mutex is released
 * during that pause, the answer is false. When the mutex cannot be opened or locks fail, the check
 * answers false and logs a warning, and the next customization banner repeats that warning once.
 * The file also pins the gateway's immediate execution and the shape of the URL key table.
 */
#include "Application.h"
#include "DirectCallGateway.h"
#include "FailingLocks.h"
#include "GlobalConstants.h"
#include "TestSupport.h"

#include "TestSupport/ProcessThreads.h"
#include "Util/AppMutexLocker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

std::chrono::milliseconds Since(Clock::time_point start)
{
    // duration_cast truncates, so 499.9 ms counts as 499.
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
}

TEST(InstallerCheck, AFreeInstallerMutexAnswersAtOnceAndStaysFree)
{
    const auto start = Clock::now();
    EXPECT_FALSE(App::Application::CheckRunnedInstaller());
    // The 400 ms bound sits below the 500 ms that a held mutex costs, so any sleep on a free mutex
    // fails here.
    EXPECT_LT(Since(start).count(), 400) << "waited for a mutex that was free";

    // A fresh locker taking the mutex proves that the check released what it locked.
    Util::AppMutexLocker after(App::INSTALLER_MUTEX_NAME);
    EXPECT_TRUE(after.TryLockAppMutex()) << "the check kept the installer's mutex";
}

TEST(InstallerCheck, AHeldInstallerMutexAnswersTrueAfterHalfASecond)
{
    Util::AppMutexLocker installer(App::INSTALLER_MUTEX_NAME);
    ASSERT_TRUE(installer.TryLockAppMutex());

    const auto start = Clock::now();
    EXPECT_TRUE(App::Application::CheckRunnedInstaller());
    // At least 500 ms passes because the check pauses and tries again before it reports a holder.
    EXPECT_GE(Since(start).count(), 500);
}

TEST(InstallerCheck, AnInstallerEndingDuringTheWaitAnswersFalse)
{
    Util::AppMutexLocker installer(App::INSTALLER_MUTEX_NAME);
    ASSERT_TRUE(installer.TryLockAppMutex());
    // Watching the lock file for IN_OPEN tells the helper thread exactly when the check has opened
    // the mutex.
    const int opens = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(opens, 0);
    ASSERT_GE(::inotify_add_watch(opens, Util::AppMutexLocker::LockFilePath(App::INSTALLER_MUTEX_NAME).c_str(), IN_OPEN),
              0);
    // The installer ends once the check has opened the mutex, found it held, and sleeps before it
    // tries again.
    std::atomic<bool> unlocked{false};
    // gettid runs on the main thread, which is the thread that performs the check, so the helper
    // can tell when that thread sleeps between tries.
    std::thread ending([&installer, &unlocked, opens, checker = ::gettid()] {
        pollfd opened{opens, POLLIN, 0};
        ::poll(&opened, 1, 10000);
        // Both waits give up after ten seconds so a broken check cannot hang the test; the flag
        // still shows whether the unlock came first.
        const auto until = Clock::now() + std::chrono::seconds(10);
        while (!TestSupport::ThreadAsleep(checker) && Clock::now() < until)
            std::this_thread::yield();
        // The flag is set before the unlock, so a false answer caused by that unlock always finds
        // it true.
        unlocked = true;
        installer.UnlockAppMutex();
    });

    EXPECT_FALSE(App::Application::CheckRunnedInstaller());
    EXPECT_TRUE(unlocked) << "answered before the installer ended";
    ending.join();
    ::close(opens);
}

TEST(InstallerCheck, AMutexThatCannotBeOpenedIsNoRunningInstallerAndTheBannerSaysWhy)
{
    App::Application& app = TestSupport::TheApplication();
    // Setting and then clearing a customization manager triggers the start banner; only warnings
    // logged during that are returned.
    const auto banner = [&app] {
        const TestSupport::LogCapture capture;
        app.SetCustomizationManager(
            std::make_shared<TestSupport::FakeCustomization>("Kaleon", "Tarsel", "Acme", Core::Version{1, 0, 0}));
        app.SetCustomizationManager(nullptr);
        return capture.Messages(google::GLOG_WARNING);
    };
    {
        // While this guard lives the mutex cannot be opened, and the check must still let the
        // program start.
        const TestSupport::ForeignRuntimeFolder foreign;
        EXPECT_FALSE(App::Application::CheckRunnedInstaller()) << "a mutex that cannot be opened kept the program out";
    }
    const std::vector<std::string> said = banner();
    ASSERT_EQ(1u, said.size());
    // Only the fixed text around the parenthesized reason is checked, because the reason comes
    // from the system.
    EXPECT_EQ(0u, said[0].find("The installer's mutex could not be tried (")) << said[0];
    EXPECT_NE(std::string::npos, said[0].find("): started without knowing whether the installer runs")) << said[0];

    // A later check that succeeds clears the remembered failure, so the next banner logs nothing.
    EXPECT_FALSE(App::Application::CheckRunnedInstaller());
    EXPECT_EQ(std::vector<std::string>(), banner()) << "a check that could tell is still said to have failed";
}

TEST(InstallerCheck, AFileSystemWithoutLocksIsNoRunningInstallerAndIsToldAtOnce)
{
    {
        const TestSupport::LogCapture capture;
        // ENOLCK must not be taken for a lock held elsewhere. That would cost a retry and a second
        // call, so exactly one call is expected.
        const TestSupport::FailingLocks failing(ENOLCK);
        // Taken for a holder, the check would end the editor without a window, after half a second.
        EXPECT_FALSE(App::Application::CheckRunnedInstaller()) << "the program was kept out";
        EXPECT_EQ(failing.Calls(), 1) << "tried again, as a mutex another holder has";
        EXPECT_EQ(std::vector<std::string>{"Named mutex \"" + std::string(App::INSTALLER_MUTEX_NAME) +
                                           "\": cannot lock: No locks available"},
                  capture.Messages(google::GLOG_WARNING));
    }
    // No problem left for the start banners of the tests that follow.
    EXPECT_FALSE(App::Application::CheckRunnedInstaller());
}

TEST(DirectCallGateway, CarriesOutActionsAtOnceAndBlocksNothing)
{
    // ProposeAction runs the callback synchronously; an earlier CancelActions does not block it,
    // and an empty callback is accepted.
    ExternalStimulus::DirectCallGateway gateway;
    int runs = 0;
    gateway.CancelActions("open");
    gateway.ProposeAction({"open", [&runs] { ++runs; }});
    EXPECT_EQ(1, runs) << "the callback had not run when ProposeAction returned";
    gateway.ProposeAction({"empty", {}});
    EXPECT_FALSE(gateway.IsBlockedActions("open"));
    EXPECT_FALSE(gateway.IsBlockedActions(""));
}

TEST(GlobalConstants, LinkKeysAreFixedAndDistinct)
{
    // URL_KEY_NAMES is an ordered map, so begin and rbegin give its smallest key, 10, and its
    // largest, 85. With 55 keys in that range, gaps such as 19 exist.
    ASSERT_EQ(55u, App::URL_KEY_NAMES.size());
    std::set<std::string> names;
    for (const auto& entry : App::URL_KEY_NAMES)
        names.insert(entry.second);
    EXPECT_EQ(55u, names.size());
    EXPECT_EQ(10, static_cast<int>(App::URL_KEY_NAMES.begin()->first));
    EXPECT_EQ(85, static_cast<int>(App::URL_KEY_NAMES.rbegin()->first));
    EXPECT_EQ("HOMEPAGE_URL", App::URL_KEY_NAMES.at(static_cast<App::URLKeys>(13)));
    EXPECT_EQ("FAQ_URL", App::URL_KEY_NAMES.at(static_cast<App::URLKeys>(78)));
    EXPECT_EQ("COLLECT_EMAIL_URL", App::URL_KEY_NAMES.at(static_cast<App::URLKeys>(69)));
    EXPECT_EQ(0u, App::URL_KEY_NAMES.count(static_cast<App::URLKeys>(19)));
    // The override key is the partner name key with the suffix appended.
    EXPECT_EQ("PartnerName.OVERRIDE", App::PARTNER_NAME_KEY + App::OVERRIDE_SUFFIX);
}

} // namespace
