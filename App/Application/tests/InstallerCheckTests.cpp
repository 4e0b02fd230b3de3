#include "Application.h"
#include "DirectCallGateway.h"
#include "GlobalConstants.h"
#include "TestSupport.h"

#include "Util/AppMutexLocker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::chrono::milliseconds Since(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
}

TEST(InstallerCheck, AFreeInstallerMutexAnswersAtOnceAndStaysFree)
{
    const auto start = Clock::now();
    EXPECT_FALSE(App::Application::CheckRunnedInstaller());
    EXPECT_LT(Since(start).count(), 400) << "waited for a mutex that was free";

    Util::AppMutexLocker after(App::INSTALLER_MUTEX_NAME);
    EXPECT_TRUE(after.TryLockAppMutex()) << "the check kept the installer's mutex";
}

TEST(InstallerCheck, AHeldInstallerMutexAnswersTrueAfterHalfASecond)
{
    Util::AppMutexLocker installer(App::INSTALLER_MUTEX_NAME);
    ASSERT_TRUE(installer.TryLockAppMutex());

    const auto start = Clock::now();
    EXPECT_TRUE(App::Application::CheckRunnedInstaller());
    EXPECT_GE(Since(start).count(), 500);
}

TEST(InstallerCheck, AnInstallerEndingDuringTheWaitAnswersFalse)
{
    Util::AppMutexLocker installer(App::INSTALLER_MUTEX_NAME);
    ASSERT_TRUE(installer.TryLockAppMutex());
    // Taken before the thread exists: its sleep can begin before the check does.
    const auto start = Clock::now();
    std::thread ending([&installer] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        installer.UnlockAppMutex();
    });

    EXPECT_FALSE(App::Application::CheckRunnedInstaller());
    EXPECT_GE(Since(start).count(), 100);
    ending.join();
}

TEST(InstallerCheck, AMutexThatCannotBeOpenedIsNoRunningInstallerAndTheBannerSaysWhy)
{
    App::Application& app = TestSupport::TheApplication();
    const auto banner = [&app] {
        const TestSupport::LogCapture capture;
        app.SetCustomizationManager(
            std::make_shared<TestSupport::FakeCustomization>("Kaleon", "Tarsel", "Acme", Core::Version{1, 0, 0}));
        app.SetCustomizationManager(nullptr);
        return capture.Messages(google::GLOG_WARNING);
    };
    {
        const TestSupport::ForeignRuntimeFolder foreign;
        EXPECT_FALSE(App::Application::CheckRunnedInstaller()) << "a mutex that cannot be opened kept the program out";
    }
    const std::vector<std::string> said = banner();
    ASSERT_EQ(1u, said.size());
    EXPECT_EQ(0u, said[0].find("The installer's mutex could not be tried (")) << said[0];
    EXPECT_NE(std::string::npos, said[0].find("): started without knowing whether the installer runs")) << said[0];

    EXPECT_FALSE(App::Application::CheckRunnedInstaller());
    EXPECT_EQ(std::vector<std::string>(), banner()) << "a check that could tell is still said to have failed";
}

TEST(DirectCallGateway, CarriesOutActionsAtOnceAndBlocksNothing)
{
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
    EXPECT_EQ("PartnerName.OVERRIDE", App::PARTNER_NAME_KEY + App::OVERRIDE_SUFFIX);
}

} // namespace
