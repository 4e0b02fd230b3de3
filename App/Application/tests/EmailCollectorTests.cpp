/*
 * Tests EmailCollector, which on start decides whether to ask for the user's e-mail address and
 * posts it to the collection link once a dialog has confirmed it. The fixture wires the collector
 * to fake customization, links, launch type and HTTP client, a TemporarySettings store, and a
 * dialog factory that yields ScriptedDialog. A test may swap the gateway that schedules the
 * dialog, or the dialog itself. The dialog writes UserEmail and isConfirmed into the store, the
 * collector reads them afterwards, and FakeHttpClient records what reaches the network.
 */
#include "DirectCallGateway.h"
#include "Extensions/EmailCollector.h"
#include "ServicesSupport.h"
#include "TestSupport.h"

#include "App/EmailDialogCreator.h"
#include "Networking/IHttpClient.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QLineEdit>
#include <QTimer>

#include <stdexcept>

namespace {

using TestSupport::FakeLaunchType;
using TestSupport::TemporarySettings;

// Also serves as a marker: the failure test checks that the logged error never contains it.
const char* const kAddress = "someone@example.test";

// Answers every post with the status it is given, at once, and keeps what was posted.
struct FakeHttpClient : Networking::IHttpClient
{
    // With answerAtOnce set, the completion runs inside the post call. Otherwise it waits in
    // pending until the test runs it, possibly after the collector is gone.
    void PostForm(const std::string& url, const std::map<std::string, std::string>& fields, Completion done) override
    {
        posts.push_back({url, fields});
        if (answerAtOnce)
            done(status, error);
        else
            pending.push_back(std::move(done));
    }
    struct Post
    {
        std::string url;
        std::map<std::string, std::string> fields;
    };
    std::vector<Post> posts;
    std::vector<Completion> pending;
    bool answerAtOnce = true;
    int status = 200;
    std::string error;
};

// A dialog that answers as the test says, without showing anything.
struct ScriptedDialog : App::AbstractEmailDialog
{
    // runs refers to the fixture's counter, so the fixture must outlive every dialog made from it.
    ScriptedDialog(std::shared_ptr<App::ISettingsManager> settings, bool confirm, int& runs)
        : settings(std::move(settings)), confirm(confirm), runs(runs)
    {
    }
    void Run() override
    {
        ++runs;
        if (confirm) {
            // These two keys are what the collector reads after Run to decide whether to send.
            settings->SetString("UserEmail", kAddress);
            settings->SetString("isConfirmed", "1");
        }
    }
    std::shared_ptr<App::ISettingsManager> settings;
    bool confirm;
    int& runs;
};

class EmailCollectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        links->urls[App::URLKeys::COLLECT_EMAIL_URL] = "https://example.test/collect";
        customization->registerEmail = true;
        UseScriptedDialog(true);
    }
    // An empty factory restores the real dialog for the tests that follow.
    void TearDown() override { App::EmailDialogCreator::SetFactoryForTesting({}); }

    void UseScriptedDialog(bool confirm)
    {
        // Captures this only for dialogRuns. The settings passed in by the collector are the ones
        // the scripted dialog writes to.
        App::EmailDialogCreator::SetFactoryForTesting(
            [this, confirm](std::shared_ptr<App::ISettingsManager> settings, std::shared_ptr<App::ILinksManager>,
                            QWidget*) { return std::make_unique<ScriptedDialog>(settings, confirm, dialogRuns); });
    }

    std::unique_ptr<App::EmailCollector> Collector(const std::shared_ptr<ExternalStimulus::IGateway>& gateway)
    {
        // The gateway varies per test and may be null, while the HTTP client is always the
        // fixture's fake.
        return std::make_unique<App::EmailCollector>(customization, links, mail.settings, launchType, gateway, http);
    }

    std::shared_ptr<TestSupport::FakeCustomization> customization =
        std::make_shared<TestSupport::FakeCustomization>("E", "M", "", Core::Version{});
    std::shared_ptr<TestSupport::FakeLinks> links = std::make_shared<TestSupport::FakeLinks>();
    TemporarySettings mail;
    // Starts as launch type 1, which the first test shows is the only launch that makes the dialog
    // due.
    std::shared_ptr<FakeLaunchType> launchType = std::make_shared<FakeLaunchType>(1);
    std::shared_ptr<FakeHttpClient> http = std::make_shared<FakeHttpClient>();
    int dialogRuns = 0;
};

TEST_F(EmailCollectorTest, TheDialogIsDueOnlyAfterTheInstallerWhenAskedForAndNotRegistered)
{
    // Only the exact string "1" counts as registered; "true", "01" and " " all leave the dialog
    // due.
    struct Case
    {
        const char* name;
        int launch;
        bool wanted;
        const char* registered;
        bool due;
    } const cases[] = {
        {"due", 1, true, nullptr, true},
        {"other_launch", 2, true, nullptr, false},
        {"launch_4", 4, true, nullptr, false},
        {"not_wanted", 1, false, nullptr, false},
        {"registered", 1, true, "1", false},
        {"registered_true", 1, true, "true", true},
        {"registered_01", 1, true, "01", true},
        {"registered_space", 1, true, " ", true},
    };
    for (const Case& c : cases) {
        launchType->type = c.launch;
        customization->registerEmail = c.wanted;
        // All rows share one store, so each row starts without the registration key.
        mail.settings->Remove("IsRegUser");
        if (c.registered)
            mail.settings->SetString("IsRegUser", c.registered);
        const auto collector = Collector(nullptr);
        EXPECT_EQ(c.due, collector->needCollectEmail()) << c.name;
        dialogRuns = 0;
        // onStart runs the dialog only when it is due, so the counter must match what
        // needCollectEmail reported.
        collector->onStart();
        EXPECT_EQ(c.due ? 1 : 0, dialogRuns) << c.name;
    }
}

TEST_F(EmailCollectorTest, AConfirmedAddressIsSentOnceOverTheCollectionLink)
{
    // With this gateway, the dialog runs and the address is posted within the onStart call.
    const auto collector = Collector(std::make_shared<ExternalStimulus::DirectCallGateway>());
    collector->onStart();
    ASSERT_EQ(1, dialogRuns);
    ASSERT_EQ(1u, http->posts.size());
    EXPECT_EQ("https://example.test/collect", http->posts[0].url);
    EXPECT_EQ(kAddress, http->posts[0].fields.at("email"));
}

TEST_F(EmailCollectorTest, AnUnconfirmedDialogSendsNothing)
{
    UseScriptedDialog(false);
    // An address on its own is not enough: without isConfirmed nothing is posted.
    mail.settings->SetString("UserEmail", kAddress);
    Collector(nullptr)->onStart();
    EXPECT_EQ(1, dialogRuns);
    EXPECT_TRUE(http->posts.empty());
}

TEST_F(EmailCollectorTest, AGatewayDecidesWhenAndWhetherTheDialogComes)
{
    // Holds actions instead of running them, so the test decides when each callback fires.
    const auto gateway = std::make_shared<TestSupport::HoldingGateway>();
    auto collector = Collector(gateway);
    collector->onStart();
    ASSERT_EQ(1u, gateway->actions.size());
    EXPECT_EQ("EMAIL_DIALOG", gateway->actions[0].name);
    EXPECT_EQ(0, dialogRuns);

    // Registered meanwhile: the late action shows nothing.
    mail.settings->SetString("IsRegUser", "1");
    // The callback checks registration again when it runs, not only when it was queued.
    gateway->actions[0].callback();
    EXPECT_EQ(0, dialogRuns);

    // An action that outlives its collector does nothing either.
    mail.settings->Remove("IsRegUser");
    // Queues a second action, actions[1], which is fired only after its collector has been
    // destroyed.
    collector->onStart();
    collector.reset();
    gateway->actions[1].callback();
    EXPECT_EQ(0, dialogRuns);
}

TEST_F(EmailCollectorTest, FailuresAreLoggedWithoutTheAddress)
{
    TestSupport::LogCapture log;
    App::EmailDialogCreator::SetFactoryForTesting(
        [](std::shared_ptr<App::ISettingsManager>, std::shared_ptr<App::ILinksManager>, QWidget*) {
            // A null dialog makes onStart log exactly this message and go no further.
            return std::unique_ptr<App::AbstractEmailDialog>();
        });
    Collector(nullptr)->onStart();
    EXPECT_EQ((std::vector<std::string>{"Failed to create Email Dialog Impl"}), log.Messages(google::GLOG_ERROR));

    UseScriptedDialog(true);
    http->status = 500;
    // The error text carries the address, yet the logged line must keep the status and leave the
    // address out.
    http->error = std::string("server refused ") + kAddress;
    Collector(nullptr)->onStart();
    // The capture keeps the errors of both runs, so the send failure is the second entry.
    const std::vector<std::string> errors = log.Messages(google::GLOG_ERROR);
    ASSERT_EQ(2u, errors.size());
    EXPECT_NE(std::string::npos, errors[1].find("500"));
    EXPECT_EQ(std::string::npos, errors[1].find(kAddress)) << errors[1];
}

TEST_F(EmailCollectorTest, NothingIsSentToALinkThatIsNotSecure)
{
    TestSupport::LogCapture log;
    // A plain-http link, an empty one and a bare scheme are each refused with one error and no
    // post.
    for (const char* link : {"http://example.test/collect", "", "https://"}) {
        links->urls[App::URLKeys::COLLECT_EMAIL_URL] = link;
        Collector(nullptr)->onStart();
    }
    EXPECT_TRUE(http->posts.empty());
    EXPECT_EQ(3u, log.Messages(google::GLOG_ERROR).size());
}

TEST_F(EmailCollectorTest, ACompletionAfterTheCollectorIsGoneReachesNothing)
{
    TestSupport::LogCapture log;
    http->answerAtOnce = false;
    auto collector = Collector(nullptr);
    collector->onStart();
    ASSERT_EQ(1u, http->pending.size());
    collector.reset();
    // A held completion run after the collector is destroyed must log nothing, even with a failing
    // status.
    http->pending[0](500, "late");
    EXPECT_TRUE(log.Messages(google::GLOG_ERROR).empty());
}

TEST_F(EmailCollectorTest, RequiredComponentsAreRefused)
{
    const auto refused = [](const std::function<void()>& construct) {
        EXPECT_THROW(construct(), std::logic_error);
    };
    // Each required component, when null, makes construction throw std::logic_error, while a null
    // gateway is accepted.
    refused([&] { App::EmailCollector c(nullptr, links, mail.settings, launchType, nullptr, http); });
    refused([&] { App::EmailCollector c(customization, nullptr, mail.settings, launchType, nullptr, http); });
    refused([&] { App::EmailCollector c(customization, links, nullptr, launchType, nullptr, http); });
    refused([&] { App::EmailCollector c(customization, links, mail.settings, nullptr, nullptr, http); });
    // Without an HTTP client the collector works, and a send only fails.
    App::EmailCollector withoutClient(customization, links, mail.settings, launchType, nullptr, nullptr);
}

// The real dialog, answered by a timer as a user would.
TEST_F(EmailCollectorTest, TheDialogStoresTheConfirmedAddress)
{
    // Clears the scripted factory set in SetUp, so onStart shows the real dialog.
    App::EmailDialogCreator::SetFactoryForTesting({});
    struct Answer
    {
        QString address;
        bool consent;
        bool sent;
    } const answers[] = {
        {kAddress, true, true},
        {kAddress, false, false},
        {"not an address", true, false},
    };
    for (const Answer& answer : answers) {
        // Each round starts unconfirmed and with no recorded posts, so one round's result cannot
        // carry into the next.
        mail.settings->Remove("isConfirmed");
        http->posts.clear();
        // A zero timer fires inside the modal loop of the dialog that onStart shows. It fills the
        // fields, found by their object names, and presses Ok.
        QTimer::singleShot(0, [&answer] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(nullptr, dialog);
            dialog->findChild<QLineEdit*>("emailEdit")->setText(answer.address);
            dialog->findChild<QCheckBox*>("consentCheck")->setChecked(answer.consent);
            // A refused answer leaves the button disabled: the click does nothing then.
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            // Rejecting a dialog that is still open ends its loop, so onStart can return.
            if (dialog->isVisible())
                dialog->reject();
        });
        Collector(nullptr)->onStart();
        // Only a well-formed address given with consent is sent.
        EXPECT_EQ(answer.sent ? 1u : 0u, http->posts.size()) << answer.address.toStdString();
    }
}

} // namespace
