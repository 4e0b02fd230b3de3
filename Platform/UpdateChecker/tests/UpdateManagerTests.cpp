/*
 * Drives CheckForUpdates with fakes: an observer that records each notification as a word, a
 * resolver that is always enabled with a fixed address, and a connection checker that always
 * reports offline. Every check stops at the offline gate at the latest, so no test reaches the
 * network. The recorded words show which gate a request stopped at.
 */
#include "App/UpdateManager.h"

#include "App/InternetConnectionChecker.h"
#include "App/CustomizationManager.h"
#include "ExternalStimulus/Gateway.h"

#include <gtest/gtest.h>

#include <QObject>

#include <vector>

namespace {

struct RecordingObserver : App::IUpdateManagerObserver
{
    void OnUpdateAvailable(const Core::Version&, const Core::Version&) override { events.push_back("available"); }
    void OnUpdateNotAvailable() override { events.push_back("none"); }
    void OnCheckStarted() override { events.push_back("started"); }
    void OnCheckFailed() override { events.push_back("failed"); }
    void OnOffline() override { events.push_back("offline"); }
    void OnCheckSkipped() override { events.push_back("skipped"); }
    std::vector<std::string> events;
};

struct Feed : App::WebConfig::IUpdateCheckerResolver
{
    explicit Feed(std::string address) : url(std::move(address)) {}
    bool IsEnabled() const override { return true; }
    std::string GetFeedUrl() const override { return url; }
    std::string url;
};

struct Offline : App::IInternetConnectionChecker
{
    bool IsConnected() const override { return false; }
    std::int64_t LastCheckTime() const override { return 0; }
};

TEST(UpdateManagerTest, AutomaticCheckWaitsInTheGatewayUnderItsName)
{
    QObject parent;
    RecordingObserver observer;
    auto gateway = std::make_shared<ExternalStimulus::Gateway>();
    // Blocked before the request is made, so the proposed action stays queued instead of running,
    // as the first assertions expect.
    gateway->Storage().SetBlock({App::UpdateManager::AUTO_UPDATE_ACTION}, true);
    App::UpdateManager::Initializer request(&parent);
    request.kind = 1;
    request.gateway = gateway;
    // Only needs to be non-null to pass Check's first gate; the product version is never read
    // because the check stops at the offline gate.
    request.customization = std::make_shared<App::CustomizationManager>(
        "/nonexistent/custom.ini", App::ICustomizationManager::ApplicationType::Editor);
    request.connectionChecker = std::make_shared<Offline>();
    request.resolver = std::make_shared<Feed>("https://updates.invalid/feed");
    request.observers.push_back(&observer);

    App::UpdateManager::CheckForUpdates(request);
    ASSERT_EQ(1u, gateway->Storage().GetActions().size());
    EXPECT_EQ("REQUEST_CHECK_AUTO_UPDATE", gateway->Storage().GetActions().front().name);
    EXPECT_TRUE(observer.events.empty()) << "a blocked automatic check must not run";

    gateway->Storage().SetBlock({App::UpdateManager::AUTO_UPDATE_ACTION}, false);
    // Unblocked and run: the https address passes the scheme gate and the Offline checker yields
    // exactly one offline event.
    gateway->Storage().ExecAll();
    EXPECT_EQ((std::vector<std::string>{"offline"}), observer.events);
}

TEST(UpdateManagerTest, FeedIsReadOnlyOverHttpsAndForALivingParent)
{
    struct Case
    {
        const char* name;
        const char* feed;
        bool withParent;
        const char* event;
    };
    QObject parent;
    // The http, empty and file addresses all fail the scheme gate. no_parent has an https address
    // but fails the earlier parent gate, and only https_offline gets as far as the connection
    // checker. kind stays 0, so each case runs at once without a gateway.
    for (const Case& c : {Case{"plain_http", "http://updates.invalid/feed", true, "skipped"},
                          Case{"empty", "", true, "skipped"},
                          Case{"file", "file:///etc/passwd", true, "skipped"},
                          Case{"no_parent", "https://updates.invalid/feed", false, "skipped"},
                          Case{"https_offline", "https://updates.invalid/feed", true, "offline"}}) {
        // A fresh observer for each case, so each list holds exactly that case's single event.
        RecordingObserver observer;
        App::UpdateManager::Initializer request(c.withParent ? &parent : nullptr);
        request.customization = std::make_shared<App::CustomizationManager>(
            "/nonexistent/custom.ini", App::ICustomizationManager::ApplicationType::Editor);
        request.connectionChecker = std::make_shared<Offline>();
        request.resolver = std::make_shared<Feed>(c.feed);
        request.observers.push_back(&observer);
        App::UpdateManager::CheckForUpdates(request);
        EXPECT_EQ((std::vector<std::string>{c.event}), observer.events) << c.name;
    }
}

} // namespace
