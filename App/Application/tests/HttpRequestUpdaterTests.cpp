/*
 * Checks that the updater builds its three request headers from the customization and user
 * settings managers on every call, writes them into a Qt request while leaving other headers
 * alone, and drops any value that holds a line break or NUL. It also checks that the default
 * factory refuses to build an updater unless both managers are registered on the application. The
 * fixture wires a fake customization and temporary settings into one updater. Tests change those
 * objects between calls to show that the updater caches nothing.
 */
#include "HttpRequestUpdater.h"
#include "ServicesSupport.h"
#include "TestSupport.h"

#include "App/IUserSettingsManager.h"

#include <gtest/gtest.h>

#include <QNetworkRequest>

#include <stdexcept>

namespace {

using Headers = std::map<std::string, std::string>;

// Members initialize in declaration order, so user and customization already exist when updater is
// built from them.
class HttpRequestUpdaterTest : public ::testing::Test
{
protected:
    TestSupport::TemporarySettings user;
    std::shared_ptr<TestSupport::FakeCustomization> customization =
        std::make_shared<TestSupport::FakeCustomization>("Editor", "Maker", "", Core::Version{});
    App::HttpRequestUpdater updater{NotNull<std::shared_ptr<App::ICustomizationManager>>(customization),
                                    NotNull<std::shared_ptr<App::IUserSettingsManager>>(user.settings)};

    // Only the second element of the pair becomes the User-Agent value; the first, "short", must
    // never turn up as a header name.
    void SetUp() override { customization->userAgent = {"short", "Editor/2.0 (Linux)"}; }
};

TEST_F(HttpRequestUpdaterTest, TheHeadersComeFromTheManagersAtEveryCall)
{
    // With no WEBUID stored, the Webuid header carries the literal "UNDEFINED". The Os header
    // reads "win" even though the agent text says Linux.
    EXPECT_EQ((Headers{{"Tarsel-Os", "win"}, {"Tarsel-Webuid", "UNDEFINED"}, {"User-Agent", "Editor/2.0 (Linux)"}}),
              updater.getRawHeaders());
    // Both sources change after the first call, and the second result follows them, so nothing was
    // cached.
    user.settings->SetString("WEBUID", "42-abc");
    customization->userAgent.second = "Editor/2.1";
    EXPECT_EQ((Headers{{"Tarsel-Os", "win"}, {"Tarsel-Webuid", "42-abc"}, {"User-Agent", "Editor/2.1"}}),
              updater.getRawHeaders());
}

TEST_F(HttpRequestUpdaterTest, ARequestGetsTheHeadersAndKeepsItsOthers)
{
    user.settings->SetString("WEBUID", "u1");
    QNetworkRequest request(QUrl("https://example.test/"));
    // A preset User-Agent and Tarsel-Os must be overwritten, while Accept, which the updater does
    // not set, must survive.
    request.setHeader(QNetworkRequest::UserAgentHeader, "Other/1.0");
    request.setRawHeader("Tarsel-Os", "mac");
    request.setRawHeader("Accept", "*/*");
    updater.updateQtRequest(request);

    EXPECT_EQ("Editor/2.0 (Linux)", request.header(QNetworkRequest::UserAgentHeader).toString().toStdString());
    EXPECT_EQ("win", request.rawHeader("Tarsel-Os").toStdString());
    EXPECT_EQ("u1", request.rawHeader("Tarsel-Webuid").toStdString());
    EXPECT_EQ("*/*", request.rawHeader("Accept").toStdString());
    EXPECT_FALSE(request.rawHeaderList().contains("short"));
    // Four raw headers remain: User-Agent, Tarsel-Os, Tarsel-Webuid and Accept, so the updater
    // added nothing beyond its own three.
    EXPECT_EQ(4, request.rawHeaderList().size());
}

TEST_F(HttpRequestUpdaterTest, AValueWithALineBreakIsNeverSent)
{
    // Each case puts a CR, LF or NUL into one source and names in missing the header that must
    // then be absent.
    struct Case
    {
        const char* name;
        std::string webuid;
        std::string userAgent;
        std::string missing;
    } const cases[] = {
        {"webuid_cr_lf", "u1\r\nX-Injected: 1", "Editor/2.0", "Tarsel-Webuid"},
        {"webuid_lf", "u1\nX-Injected: 1", "Editor/2.0", "Tarsel-Webuid"},
        {"agent_cr", "u1", "Editor\rX-Injected: 1", "User-Agent"},
        {"agent_nul", "u1", std::string("Editor\0X", 8), "User-Agent"},
    };
    for (const Case& c : cases) {
        user.settings->SetString("WEBUID", c.webuid);
        customization->userAgent.second = c.userAgent;
        const Headers headers = updater.getRawHeaders();
        EXPECT_EQ(0u, headers.count(c.missing)) << c.name;
        // Only the offending header is dropped; the other two of three are still produced.
        EXPECT_EQ(2u, headers.size()) << c.name;

        QNetworkRequest request(QUrl("https://example.test/"));
        request.setHeader(QNetworkRequest::UserAgentHeader, "Old/1.0");
        updater.updateQtRequest(request);
        for (const QByteArray& name : request.rawHeaderList())
            EXPECT_FALSE(request.rawHeader(name).contains('\n') || request.rawHeader(name).contains('\r')) << c.name;
        EXPECT_FALSE(request.rawHeaderList().contains("X-Injected")) << c.name;
    }
}

// The factory looks both managers up on the shared application. When either is missing, the
// NotNull wrapper throws std::logic_error with the message checked below.
TEST(DefaultHttpRequestUpdater, NeedsBothManagersOfTheContext)
{
    App::Application& app = TestSupport::TheApplication();
    TestSupport::TemporarySettings user;
    const auto customization = std::make_shared<TestSupport::FakeCustomization>("E", "M", "", Core::Version{});
    customization->userAgent = {"", "Editor/3"};
    const auto expectRefused = [] {
        try {
            App::createDefaultUpdater();
            // This line is reached only if the factory returned, which counts as a failure.
            ADD_FAILURE() << "an updater without a manager";
        } catch (const std::logic_error& error) {
            EXPECT_STREQ("NotNull can not initialized by null", error.what());
        }
    };
    app.Set<App::IUserSettingsManager>(user.settings);
    expectRefused();
    // Registrations are cleared between steps and at the end, so the shared application never
    // holds objects from this scope.
    app.Set<App::IUserSettingsManager>(nullptr);
    app.SetCustomizationManager(customization);
    expectRefused();

    app.Set<App::IUserSettingsManager>(user.settings);
    EXPECT_EQ("Editor/3", App::createDefaultUpdater()->getRawHeaders().at("User-Agent"));
    app.Set<App::IUserSettingsManager>(nullptr);
    app.SetCustomizationManager(nullptr);
}

} // namespace
