/*
 * Tests for the thank-you page extension and for the window waiter it relies on. Each page test
 * builds an App::Tyfi from fakes held by the fixture and calls onStart. It then checks which
 * addresses the fake links recorded as opened. With no gateway the page opens the address itself;
 * with a holding gateway the opening waits in an action until the test runs its callback. The
 * waiter's polling is a process-wide setting, so each fixture shortens it for its own tests and
 * puts back 40 looks every 300 ms afterwards.
 */
#include "DirectCallGateway.h"
#include "Extensions/OpenWindowWaiter.h"
#include "Extensions/Tyfi.h"
#include "ServicesSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>

namespace {

using namespace std::chrono_literals;
using TestSupport::FakeLaunchType;
using TestSupport::TemporarySettings;
using TestSupport::WaitUntil;

// Both addresses already carry a query, so a did code taken from the installer name is appended
// with an ampersand, as the first table expects.
const QString kInstallUrl = "https://example.test/thanks?x=1";
const QString kReinstallUrl = "https://example.test/again?x=1";

// Short polling and a window on the screen, so that a waiter ends after its first look.
class ThankYouPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        App::OpenWindowWaiter::setPollingForTesting(40, 5ms);
        window.show();
        links->urls[App::URLKeys::THANK_FOR_INSTALL_URL] = kInstallUrl;
        links->urls[App::URLKeys::THANK_FOR_REINSTALL_URL] = kReinstallUrl;
        customization->urlOnFirstStart = "thankyou";
    }
    // Puts back the default polling so the short setting does not leak into later tests in the
    // same process.
    void TearDown() override { App::OpenWindowWaiter::setPollingForTesting(40, 300ms); }

    // Builds a page over the fixture's fakes. A null gateway makes the page open its address
    // itself, while a gateway receives the opening as an action.
    std::unique_ptr<App::Tyfi> Page(const std::shared_ptr<ExternalStimulus::IGateway>& gateway)
    {
        return std::make_unique<App::Tyfi>(customization, links, installer.settings, product.settings, launchType,
                                           gateway);
    }

    // Starts a page extension without a gateway and waits for what it opens.
    std::vector<QString> Opened()
    {
        // Cleared first so the result holds only what this start opened.
        links->opened.clear();
        const auto page = Page(nullptr);
        page->onStart();
        // The page is destroyed only on return, after the wait. Destroying it while it still waits
        // reaches neither links nor gateway, as a later test shows.
        WaitUntil([this] { return !links->opened.empty(); });
        return links->opened;
    }

    QWidget window;
    std::shared_ptr<TestSupport::FakeCustomization> customization =
        std::make_shared<TestSupport::FakeCustomization>("E", "M", "", Core::Version{});
    std::shared_ptr<TestSupport::FakeLinks> links = std::make_shared<TestSupport::FakeLinks>();
    TemporarySettings installer;
    TemporarySettings product;
    // Type 1 picks kInstallUrl, types 2 and 3 pick kReinstallUrl, and type 4 opens nothing unless
    // a custom checker says yes.
    std::shared_ptr<FakeLaunchType> launchType = std::make_shared<FakeLaunchType>(1);
};

// For example, "AppSetupC1a2B.exe" adds &did=C1a2B. A changed first letter, too few characters,
// "setup" in lower case, a non-ASCII byte or a newline adds nothing. With two Setup parts the
// later complete code is used, and the earlier one is used when the later part has none.
TEST_F(ThankYouPageTest, ThePageFollowsTheLaunchTypeAndTheInstallersCode)
{
    struct Case
    {
        int launch;
        std::string installerName;
        QString expected;
    } const cases[] = {
        {1, "", kInstallUrl},
        {2, "", kReinstallUrl},
        {1, "AppSetupC1a2B.exe", kInstallUrl + "&did=C1a2B"},
        {3, "AppSetupE9z9Z", kReinstallUrl + "&did=E9z9Z"},
        {1, "AppSetupX1234.exe", kInstallUrl},
        {1, "AppSetupC12.exe", kInstallUrl},
        {1, "AppsetupC1a2B.exe", kInstallUrl},
        {1, "SetupO0000-SetupY1111.exe", kInstallUrl + "&did=Y1111"},
        {1, "AppSetupC1a2\xC3\xA9.exe", kInstallUrl},
        {1, "SetupO0000-Setup.exe", kInstallUrl + "&did=O0000"},
        {1, "AppSetupC1a2B\n.exe", kInstallUrl},
        // Names long enough to exhaust the stack of a backtracking matcher.
        {1, "AppSetupC1a2B" + std::string(100000, 'x') + ".exe", kInstallUrl + "&did=C1a2B"},
        {1, std::string(100000, 'S') + "etupU1234", kInstallUrl + "&did=U1234"},
        {1, std::string(100000, 'x'), kInstallUrl},
    };
    for (const Case& c : cases) {
        launchType->type = c.launch;
        installer.settings->SetString("InstallerName", c.installerName);
        // The name is cut to 40 characters in the failure message so the 100000-character cases
        // stay readable.
        EXPECT_EQ(std::vector<QString>{c.expected}, Opened()) << c.installerName.substr(0, 40);
    }
}

// Each case breaks one condition: launch type 4, a first-start kind other than exactly "thankyou",
// a bundle name, or no thank-you address. None of them may open a page, even through a
// DirectCallGateway.
TEST_F(ThankYouPageTest, NoPageWithoutItsConditionsOrItsAddress)
{
    struct Case
    {
        const char* name;
        int launch;
        const char* kind;
        const char* bundle;
        bool emptyAddress;
    } const cases[] = {
        {"launch_4", 4, "thankyou", "", false},
        {"no_kind", 1, "", "", false},
        {"bundle", 1, "thankyou", "Bundle", false},
        {"other_kind", 1, "welcome", "", false},
        {"capitals", 1, "ThankYou", "", false},
        {"empty_address", 1, "thankyou", "", true},
    };
    for (const Case& c : cases) {
        launchType->type = c.launch;
        customization->urlOnFirstStart = c.kind;
        product.settings->SetString("BUNDLE_NAME", c.bundle);
        // Clearing the map removes both addresses for every later case too, so this case has to
        // stay last.
        if (c.emptyAddress)
            links->urls.clear();
        links->opened.clear();
        {
            // Scoped so the page is destroyed before the check.
            const auto page = Page(std::make_shared<ExternalStimulus::DirectCallGateway>());
            page->onStart();
            // Long enough for a waiter to have ended and its page to have opened.
            TestSupport::RunEventsFor(100);
        }
        EXPECT_TRUE(links->opened.empty()) << c.name;
    }
}

// The gateway receives a THANK_FOR_INSTALL action, and nothing opens until its callback runs. A
// callback run after the page is destroyed opens nothing, so the count stays at one.
TEST_F(ThankYouPageTest, TheGatewayOpensThePageWhenItLikesAndNeverAfterTheExtension)
{
    const auto gateway = std::make_shared<TestSupport::HoldingGateway>();
    auto page = Page(gateway);
    page->onStart();
    ASSERT_TRUE(WaitUntil([&] { return !gateway->actions.empty(); }));
    EXPECT_EQ("THANK_FOR_INSTALL", gateway->actions[0].name);
    EXPECT_TRUE(links->opened.empty());
    gateway->actions[0].callback();
    EXPECT_EQ(std::vector<QString>{kInstallUrl}, links->opened);

    page->onStart();
    ASSERT_TRUE(WaitUntil([&] { return gateway->actions.size() == 2; }));
    page.reset();
    gateway->actions[1].callback();
    EXPECT_EQ(1u, links->opened.size());
}

// Hiding the window and allowing 100000 looks keeps the waiter polling, so the page is destroyed
// while it still waits.
TEST_F(ThankYouPageTest, AWaitingEndedByTheExtensionsDestructionReachesNothing)
{
    window.hide();
    App::OpenWindowWaiter::setPollingForTesting(100000, 2ms);
    const auto gateway = std::make_shared<TestSupport::HoldingGateway>();
    auto page = Page(gateway);
    page->onStart();
    TestSupport::RunEventsFor(20);
    page.reset();
    TestSupport::RunEventsFor(50);
    EXPECT_TRUE(gateway->actions.empty());
    EXPECT_TRUE(links->opened.empty());
}

// The checker is consulted when the gateway's callback runs, not at onStart. Set after the action
// was queued, it still stops the opening, and it is asked exactly once.
TEST_F(ThankYouPageTest, ACustomCheckerAloneDecidesEvenWhenSetLate)
{
    const auto gateway = std::make_shared<TestSupport::HoldingGateway>();
    const auto page = Page(gateway);
    int asked = 0;
    page->onStart();
    ASSERT_TRUE(WaitUntil([&] { return !gateway->actions.empty(); }));
    page->setCustomNeedOpenChecker([&] {
        ++asked;
        return false;
    });
    gateway->actions[0].callback();
    EXPECT_TRUE(links->opened.empty());
    EXPECT_EQ(1, asked);

    // The checker may also say yes where the built-in decision says no.
    launchType->type = 4;
    page->setCustomNeedOpenChecker([] { return true; });
    page->onStart();
    ASSERT_TRUE(WaitUntil([&] { return gateway->actions.size() == 2; }));
    gateway->actions[1].callback();
    EXPECT_EQ(std::vector<QString>{kReinstallUrl}, links->opened);
}

TEST_F(ThankYouPageTest, RequiredComponentsAreRefused)
{
    // Each construction with one null required component must throw std::logic_error. The gateway
    // is null in every case, and the first test shows a null gateway is accepted.
    const auto refused = [](const std::function<void()>& construct) { EXPECT_THROW(construct(), std::logic_error); };
    const auto& i = installer.settings;
    const auto& p = product.settings;
    refused([&] { App::Tyfi t(nullptr, links, i, p, launchType, nullptr); });
    refused([&] { App::Tyfi t(customization, nullptr, i, p, launchType, nullptr); });
    refused([&] { App::Tyfi t(customization, links, nullptr, p, launchType, nullptr); });
    refused([&] { App::Tyfi t(customization, links, i, nullptr, launchType, nullptr); });
    refused([&] { App::Tyfi t(customization, links, i, p, nullptr, nullptr); });
}

// Only restores the default polling, since each waiter test sets its own.
class OpenWindowWaiterTest : public ::testing::Test
{
protected:
    void TearDown() override { App::OpenWindowWaiter::setPollingForTesting(40, 300ms); }
};

TEST_F(OpenWindowWaiterTest, EndsOnceAWindowIsVisible)
{
    // 100000 looks 2 ms apart last over three minutes, so only a visible window can end the wait
    // within WaitUntil.
    App::OpenWindowWaiter::setPollingForTesting(100000, 2ms);
    App::OpenWindowWaiter waiter;
    std::atomic<int> finished{0};
    QObject::connect(&waiter, &App::OpenWindowWaiter::Finished, [&] { ++finished; });
    waiter.Start();
    TestSupport::RunEventsFor(20);
    // With no window shown, RunEventsFor(20) leaves the waiter still looking.
    EXPECT_EQ(0, finished) << "no window yet";
    QWidget window;
    window.show();
    ASSERT_TRUE(WaitUntil([&] { return finished == 1; }));
}

TEST_F(OpenWindowWaiterTest, EndsAfterItsLooksWhenNoWindowComes)
{
    // Three looks 1 ms apart end the waiter soon, and it sends Finished even though no window
    // came.
    App::OpenWindowWaiter::setPollingForTesting(3, 1ms);
    App::OpenWindowWaiter waiter;
    std::atomic<int> finished{0};
    QObject::connect(&waiter, &App::OpenWindowWaiter::Finished, [&] { ++finished; });
    waiter.Start();
    ASSERT_TRUE(WaitUntil([&] { return finished == 1; }));
}

TEST_F(OpenWindowWaiterTest, DestroyingAWaitingWaiterEndsItOnce)
{
    App::OpenWindowWaiter::setPollingForTesting(100000, 2ms);
    std::atomic<int> finished{0};
    {
        App::OpenWindowWaiter waiter;
        QObject::connect(&waiter, &App::OpenWindowWaiter::Finished, [&] { ++finished; });
        waiter.Start();
    }
    // Finished was sent exactly once by the time the destructor returned, with no event processing
    // in between.
    EXPECT_EQ(1, finished);
}

} // namespace
