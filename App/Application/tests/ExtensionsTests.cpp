/*
 * Tests the start-up extensions against temporary product settings. On every onStart the two
 * registry writers store the application folder and the pointer width. AutoUpdateRequester calls
 * its callback once after a delay, unless the stored "autoUpdate" value is "false". The fixture
 * shortens that delay to 20 ms for each test and restores 5000 ms afterward. Each constructor must
 * also refuse a null settings or customization pointer with NotNull's logic_error.
 */
#include "DirectCallGateway.h"
#include "Extensions/ApplicationRegistryUpdater.h"
#include "Extensions/AutoUpdateRequester.h"
#include "Extensions/InstallerUpdater.h"
#include "ServicesSupport.h"
#include "TestSupport.h"

#include "PhotoCore/SettingsKeys.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include <chrono>
#include <stdexcept>

namespace {

using namespace std::chrono_literals;
using TestSupport::TemporarySettings;

// Passes only when construct throws logic_error with the NotNull message; any other exception type
// escapes and fails the test.
void ExpectNotNullRefusal(const std::function<void()>& construct)
{
    try {
        construct();
        ADD_FAILURE() << "built without a required component";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ("NotNull can not initialized by null", error.what());
    }
}

TEST(RegistryWriters, StoreTheProgramFolderAndTheBitnessAtEveryStart)
{
    TemporarySettings product;
    App::ApplicationRegistryUpdater folder(product.settings);
    App::InstallerUpdater bits(product.settings);
    // Writing "stale" before each of two starts shows that the values are rewritten on every
    // start, not only the first.
    for (int start = 0; start < 2; ++start) {
        product.settings->SetString("Path", "stale");
        product.settings->SetString("ArchitectBits", "stale");
        folder.onStart();
        bits.onStart();
        EXPECT_EQ((QCoreApplication::applicationDirPath() + "/").toStdString(),
                  product.settings->GetString("Path", ""));
        // The width in bits of a pointer, e.g. sizeof(void*) of 8 gives "x64".
        EXPECT_EQ("x" + std::to_string(sizeof(void*) * 8), product.settings->GetString("ArchitectBits", ""));
    }
    // The shell keeps the folder under a key of its own, which the updater never overwrites.
    EXPECT_NE("Path", PhotoCore::Settings::PATH);
}

TEST(RegistryWriters, NeedTheProductSettings)
{
    ExpectNotNullRefusal([] { App::ApplicationRegistryUpdater updater(nullptr); });
    ExpectNotNullRefusal([] { App::InstallerUpdater updater(nullptr); });
}

class AutoUpdateRequesterTest : public ::testing::Test
{
protected:
    // Shortens the request delay so each test waits only milliseconds; TearDown restores 5000 ms
    // for later tests.
    void SetUp() override { App::AutoUpdateRequester::setRequestDelayForTesting(20ms); }
    void TearDown() override { App::AutoUpdateRequester::setRequestDelayForTesting(5000ms); }

    // Lets the event loop run well past the request delay.
    static void RunEvents() { TestSupport::RunEventsFor(150); }

    TemporarySettings product;
    std::shared_ptr<TestSupport::FakeCustomization> customization =
        std::make_shared<TestSupport::FakeCustomization>("E", "M", "", Core::Version{});
};

TEST_F(AutoUpdateRequesterTest, OneRequestFollowsTheStartUnlessUpdatesAreOff)
{
    struct Case
    {
        const char* stored;
        int calls;
    } const cases[] = {{nullptr, 1}, {"true", 1}, {"false", 0}};
    for (const Case& c : cases) {
        if (c.stored)
            product.settings->SetString("autoUpdate", c.stored);
        App::AutoUpdateRequester requester(customization, product.settings);
        int calls = 0;
        requester.setAutoUpdateRequestCallback([&] { ++calls; });
        // onStart only schedules the request, so no call is made yet.
        requester.onStart();
        EXPECT_EQ(0, calls) << "never before the delay";
        // A loaded machine may fire the timer late: wait for an expected call, not a fixed time.
        if (c.calls > 0)
            TestSupport::WaitUntil([&] { return calls >= c.calls; });
        else
            RunEvents();
        EXPECT_EQ(c.calls, calls) << (c.stored ? c.stored : "absent");
    }
}

TEST_F(AutoUpdateRequesterTest, TheCallbackInPlaceWhenTheRequestFallsDueIsCalled)
{
    App::AutoUpdateRequester requester(customization, product.settings);
    int first = 0, second = 0;
    requester.setAutoUpdateRequestCallback([&] { ++first; });
    requester.onStart();
    // Replaced before the delay elapses, so only the second callback runs.
    requester.setAutoUpdateRequestCallback([&] { ++second; });
    TestSupport::WaitUntil([&] { return second > 0; });
    EXPECT_EQ(0, first);
    EXPECT_EQ(1, second);

    // A second start followed by an empty callback produces no call to the earlier one.
    requester.onStart();
    requester.setAutoUpdateRequestCallback({});
    RunEvents();
    EXPECT_EQ(1, second);
}

TEST_F(AutoUpdateRequesterTest, ADestroyedRequesterIsNeverCalledBack)
{
    int calls = 0;
    {
        App::AutoUpdateRequester requester(customization, product.settings);
        requester.setAutoUpdateRequestCallback([&] { ++calls; });
        requester.onStart();
    }
    RunEvents();
    EXPECT_EQ(0, calls);
    ExpectNotNullRefusal([&] { App::AutoUpdateRequester requester(nullptr, product.settings); });
    ExpectNotNullRefusal([&] { App::AutoUpdateRequester requester(customization, nullptr); });
}

} // namespace
