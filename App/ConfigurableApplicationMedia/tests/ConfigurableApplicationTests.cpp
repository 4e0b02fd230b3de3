// One configured application for the whole program, as in the editor: a recording subclass
// whose every hook notes its name and calls the base hook, built with the testers' option that
// disables the internet and an empty codec-dump option.

#include "ProbeApplication.h"

#include "ILifetimeManager.h"
#include "ILookAndFeelManager.h"
#include "LookAndFeelManager.h"

#include "App/ActionHandlers.h"
#include "App/ActionParser.h"
#include "App/IApplicationSettingsManager.h"
#include "App/IInternetConnectionChecker.h"
#include "App/ILaunchTypeProcessor.h"
#include "App/IMailSettingsManager.h"
#include "App/IProductSettingsManager.h"
#include "App/IInstallerSettingsManager.h"
#include "App/IUserSettingsManager.h"
#include "App/SettingsManager.h"
#include "Core/AppLocations.h"
#include "Core/CoreManager.h"
#include "ExternalStimulus/Gateway.h"
#include "FakeConnectionChecker.h"
#include "Networking/HttpClients.h"
#include "Tracking/Trackers.h"

#include "TestSupport.h"
#include "TestSupport/QtTestRun.h"
#include "TestSupport/TemporaryHome.h"

#include <gtest/gtest.h>

#include <glog/logging.h>

#include <QColor>
#include <QFile>
#include <QPalette>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <vector>

namespace {

// The product's own customisation with settings identifiers of the test's choosing.
class Customization : public App::CustomizationManager
{
public:
    // A settings path that does not exist is passed. Only the two identifiers are chosen by the
    // test.
    Customization(std::string productId, std::string applicationId)
        : App::CustomizationManager("/nonexistent/customization.ini", ApplicationType::Editor),
          m_productId(std::move(productId)), m_applicationId(std::move(applicationId))
    {
    }
    std::string GetProductSettingsId() const override { return m_productId; }
    std::string GetApplicationSettingsId() const override { return m_applicationId; }

private:
    std::string m_productId;
    std::string m_applicationId;
};

class RecordingApplication : public TestSupport::WithLinks
{
public:
    // preset enters the context before configuring, while given only passes through
    // prepareCustomizationManager. The test can then see that a customisation already held wins.
    RecordingApplication(int& argc, char** argv, const std::shared_ptr<App::ICustomizationManager>& preset,
                         const std::shared_ptr<App::ICustomizationManager>& given)
        : WithLinks(argc, argv)
    {
        // Read before configureApplication to check that actionParser() is still null then.
        parserBeforeConfiguring = actionParser();
        SetCustomizationManager(preset);
        // Called in the most-derived constructor, so every hook reaches the overrides below.
        // "Application" is the one catalogue module, and the empty override keeps the stored
        // theme.
        configureApplication(prepareCustomizationManager(given), {"Application"}, "");
    }

    // These rerun single hooks after start-up, for the theme and settings tests.
    void RunLookAndFeelHook(const std::string& themeOverride) { configureLookAndFeel({"Application"}, themeOverride); }
    void RunSettingsHook() { configureSettingsManagers(); }

    std::vector<std::string> hooks;
    App::ActionParser* parserBeforeConfiguring = nullptr;
    // The checker stored by the first run of the checker hook, kept to compare with the final one.
    std::shared_ptr<App::IInternetConnectionChecker> firstChecker;

protected:
    void configureInternetConnectionChecker() override
    {
        hooks.push_back("checker");
        WithLinks::configureInternetConnectionChecker();
        // configureApplication runs this hook twice, and only the first run fills firstChecker.
        if (!firstChecker)
            firstChecker = Get<App::IInternetConnectionChecker>();
    }
    void configureHttpClient() override
    {
        hooks.push_back("http");
        WithLinks::configureHttpClient();
    }
    void configureSettingsManagers() override
    {
        hooks.push_back("settings");
        WithLinks::configureSettingsManagers();
    }
    void configureLaunchTypeProcessor() override
    {
        hooks.push_back("launchType");
        WithLinks::configureLaunchTypeProcessor();
    }
    void configureSplash() override
    {
        hooks.push_back("splash");
        WithLinks::configureSplash();
    }
    void configureLookAndFeel(const std::list<std::string>& modules, const std::string& themeOverride) override
    {
        hooks.push_back("lookAndFeel");
        WithLinks::configureLookAndFeel(modules, themeOverride);
    }
    void configureLinks() override
    {
        hooks.push_back("links");
        WithLinks::configureLinks();
    }
    void configureParsers() override
    {
        hooks.push_back("parsers");
        WithLinks::configureParsers();
    }
    void configureTracking() override
    {
        hooks.push_back("tracking");
        WithLinks::configureTracking();
    }
    void configureTesting() override
    {
        hooks.push_back("testing");
        WithLinks::configureTesting();
    }
};

// The one application for the whole run, set by main around RUN_ALL_TESTS and cleared afterwards.
RecordingApplication* s_application = nullptr;
// The customisation placed in the context before configuring. It is kept so tests can compare
// against it and main can release it.
std::shared_ptr<Customization> s_preset;

template <class I>
std::shared_ptr<I> Component()
{
    // Looks a component up in the shared application's context. It is valid only while main has
    // s_application set.
    return s_application->Get<I>();
}

TEST(ConfigurableApplicationTest, HooksRunInTheFixedOrderThroughOverrides)
{
    // "checker" appears at both ends. Each entry proves the base sequence called the override.
    EXPECT_EQ((std::vector<std::string>{"checker", "http", "settings", "launchType", "splash", "lookAndFeel", "links",
                                        "parsers", "tracking", "testing", "checker"}),
              s_application->hooks);
}

TEST(ConfigurableApplicationTest, TheMediaLayerAnswersTheMetaObjectCastWithItsLifetimeObserver)
{
    // The same object is reached through two bases, so the two pointers may differ in address.
    App::LifetimeObserver* observer = s_application;
    QObject* object = s_application;
    EXPECT_EQ(observer, qobject_cast<App::LifetimeObserver*>(object));
    // qt_metacast by the interface name returns the observer part, which the interface declaration
    // and Q_INTERFACES in the media layer make possible.
    EXPECT_EQ(static_cast<void*>(observer), object->qt_metacast("App::LifetimeObserver"));
    QObject plain;
    // A plain QObject lacks the interface, so the cast yields null.
    EXPECT_EQ(nullptr, qobject_cast<App::LifetimeObserver*>(&plain));
}

TEST(ConfigurableApplicationTest, ContextEndsCompleteWithTheLayersOwnGatewayAndAPresetCustomisation)
{
    // given had the identifiers "Given", yet the preset stays in the context.
    EXPECT_EQ(s_preset, Component<App::ICustomizationManager>()) << "a customisation already held stays";
    EXPECT_TRUE(Component<App::ILookAndFeelManager>());
    EXPECT_TRUE(Component<App::IApplicationSettingsManager>());
    EXPECT_TRUE(Component<App::IProductSettingsManager>());
    EXPECT_TRUE(Component<App::IMailSettingsManager>());
    EXPECT_TRUE(Component<App::IInstallerSettingsManager>());
    EXPECT_TRUE(Component<App::IUserSettingsManager>());
    EXPECT_TRUE(Component<App::ILaunchTypeProcessor>());
    EXPECT_TRUE(Component<App::ILinksManager>());
    EXPECT_TRUE(Component<App::ILifetimeManager>());
    EXPECT_TRUE(Component<App::IInternetConnectionChecker>());
    // Only the concrete Gateway type tells the layer's gateway apart from another one.
    EXPECT_NE(nullptr, dynamic_cast<ExternalStimulus::Gateway*>(Component<ExternalStimulus::IGateway>().get()))
        << "the framework's default gateway must be replaced";

    // The client chain is walked from the outside in: header adapter, system-proxy adapter, then a
    // client that is not an adapter.
    const auto* headers = dynamic_cast<Networking::HeaderAdapter*>(Component<Networking::IHttpClient>().get());
    ASSERT_NE(nullptr, headers) << "the outermost client adds the header";
    EXPECT_EQ(s_preset->GetUserAgent().second, headers->GetHeaders().at("user-agent"));
    const auto* proxy = dynamic_cast<Networking::SystemProxyAdapter*>(headers->Inner().get());
    ASSERT_NE(nullptr, proxy);
    EXPECT_EQ(nullptr, dynamic_cast<Networking::HttpClientAdapter*>(proxy->Inner().get())) << "the innermost sends";

    EXPECT_EQ(nullptr, s_application->parserBeforeConfiguring);
    ASSERT_NE(nullptr, s_application->actionParser());
    const QList<App::AbstractHandler*> handlers = s_application->actionParser()->handlers();
    // Four handlers, in the order configureParsers adds them.
    ASSERT_EQ(4, handlers.size());
    EXPECT_NE(nullptr, qobject_cast<App::PlatformActionHandler*>(handlers[0]));
    EXPECT_NE(nullptr, qobject_cast<App::LookAndFeelActionHandler*>(handlers[1]));
    EXPECT_NE(nullptr, qobject_cast<App::HotkeyActionHandler*>(handlers[2]));
    EXPECT_NE(nullptr, qobject_cast<App::LinksActionHandler*>(handlers[3]));

    const auto session = Tracking::sessionTrackerInstance();
    ASSERT_TRUE(session);
    EXPECT_EQ(s_application, session->GetApplication());
    // This is the true that configureTracking passes to the session tracker.
    EXPECT_TRUE(session->TracksActivity());

    const auto lookAndFeel = Component<App::ILookAndFeelManager>();
    const auto product = Component<App::IProductSettingsManager>();
    // The written-back theme and locale match the manager's current ones, and the locale also
    // reached the customisation.
    EXPECT_EQ(lookAndFeel->GetCurrentTheme(), product->GetString("theme", ""));
    EXPECT_EQ(lookAndFeel->GetCurrentLocale(), product->GetString("locale", ""));
    EXPECT_EQ(lookAndFeel->GetCurrentLocale(), s_preset->GetCurrentLocale());
    EXPECT_FALSE(s_application->styleSheet().isEmpty());
    // Inactive is one of the groups that QPalette::All covered in installLookAndFeel.
    EXPECT_EQ(QColor(Qt::transparent), QApplication::palette().color(QPalette::Inactive, QPalette::Light));
}

TEST(ConfigurableApplicationTest, DisabledInternetGivesANewFakeCheckerOnEachRun)
{
    const auto checker = Component<App::IInternetConnectionChecker>();
    // With the testers' option, the wrapping gives a FakeConnectionChecker that reports no
    // connection.
    EXPECT_NE(nullptr, dynamic_cast<App::FakeConnectionChecker*>(checker.get()));
    EXPECT_FALSE(checker->IsConnected());
    // The second run wraps the stored checker again, so the final checker is a new object.
    EXPECT_NE(s_application->firstChecker, checker) << "the second run wraps again";
}

TEST(ConfigurableApplicationTest, LocaleChosenThroughTheHandlerReachesCustomisationAndSettings)
{
    auto* handler = qobject_cast<App::LookAndFeelActionHandler*>(s_application->actionParser()->handlers()[1]);
    ASSERT_NE(nullptr, handler);
    const auto lookAndFeel = Component<App::ILookAndFeelManager>();
    // A locale other than the current one is chosen, so the change is visible.
    const std::string other = lookAndFeel->GetCurrentLocale() == "de_DE" ? "en_US" : "de_DE";
    // The direct connection makes the effects visible as soon as setLocale returns.
    handler->setLocale(other);
    EXPECT_EQ(other, s_preset->GetCurrentLocale());
    EXPECT_EQ(other, Component<App::IProductSettingsManager>()->GetString("locale", ""));
}

TEST(ConfigurableApplicationTest, ThemeChoiceFollowsOverrideStoredThemeAndTheListedThemes)
{
    const auto product = Component<App::IProductSettingsManager>();
    const QTemporaryDir noThemes;
    struct Case
    {
        const char* name;
        const char* stored;
        const char* themeOverride;
        bool withThemes;
        const char* expected;  // null: the first listed theme
    };
    // Traced through installLookAndFeel: stored "Nope" with themes listed becomes the first theme.
    // Stored "Nope" without themes stays "Nope". With nothing stored and no themes, the default
    // "Dark" is written.
    const Case cases[] = {
        {"stored_theme_listed", "Light", "", true, "Light"},
        {"stored_theme_not_listed", "Nope", "", true, nullptr},
        {"override_wins", "Dark", "Light", true, "Light"},
        {"no_themes_keep_stored", "Nope", "", false, "Nope"},
        {"no_themes_no_stored", nullptr, "", false, "Dark"},
    };
    for (const Case& c : cases) {
        if (c.stored != nullptr)
            product->SetString("theme", c.stored);
        else
            product->Remove("theme");
        // The application root decides where the manager finds themes, and the empty temporary
        // folder offers none.
        Core::AppLocations::SetAppRoot(c.withThemes ? ioPath() : ioPath(QFile::encodeName(noThemes.path()).toStdString()));
        s_application->RunLookAndFeelHook(c.themeOverride);
        const auto lookAndFeel = Component<App::ILookAndFeelManager>();
        ASSERT_EQ(c.withThemes, !lookAndFeel->GetThemes().empty()) << c.name;
        const std::string expected = c.expected != nullptr ? c.expected : lookAndFeel->GetThemes().front();
        EXPECT_EQ(expected, product->GetString("theme", "")) << c.name;
        // Without themes, only the written-back setting is checked, not the manager's current
        // theme.
        if (c.withThemes) {
            EXPECT_EQ(expected, lookAndFeel->GetCurrentTheme()) << c.name;
        }
    }
    // Restores the real root and reruns the hook, so later tests see the normal look and feel.
    Core::AppLocations::SetAppRoot(ioPath());
    s_application->RunLookAndFeelHook("");
}

TEST(ConfigurableApplicationTest, OneObjectServesApplicationAndProductSettingsUnlessTheIdsDiffer)
{
    struct Case
    {
        const char* product;
        const char* application;
        bool shared;
    };
    // Traced through configureSettingsManagers: an empty product id or equal ids share one object.
    // "same" against "Same" differ by case and get two objects.
    for (const Case& c : {Case{"", "KaleonApplication", true}, Case{"Same", "Same", true},
                          Case{"same", "Same", false}, Case{"KaleonProduct", "KaleonApplication", false}}) {
        s_application->SetCustomizationManager(std::make_shared<Customization>(c.product, c.application));
        s_application->RunSettingsHook();
        // Both pointers are cast to the concrete SettingsManager, so the equality compares objects
        // rather than interface sub-object addresses.
        const auto* application =
            dynamic_cast<App::SettingsManager*>(Component<App::IApplicationSettingsManager>().get());
        const auto* product = dynamic_cast<App::SettingsManager*>(Component<App::IProductSettingsManager>().get());
        EXPECT_EQ(c.shared, application == product) << c.product << " / " << c.application;
    }
    // Restores the preset and rebuilds its settings managers for the remaining tests.
    s_application->SetCustomizationManager(s_preset);
    s_application->RunSettingsHook();
}

// Last: the lifetime manager starts only once.
TEST(ConfigurableApplicationTest, ZStartWithAnEmptyDumpOptionLogsAndKeepsRunning)
{
    // The core was started by the media layer's constructor, with the core tracker that
    // constructor made.
    EXPECT_TRUE(Core::CoreManager::Instance().IsInitialized());
    EXPECT_NE(nullptr, dynamic_cast<Tracking::CoreTracker*>(Core::CoreManager::Instance().GetTracker().get()));
    const TestSupport::LogCapture errors;
    // start runs onStart. The empty "--test-dump-codec-impls=" is logged as an error, and no quit
    // is requested.
    Component<App::ILifetimeManager>()->start();
    const std::vector<std::string> lines = errors.Messages(google::GLOG_ERROR);
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "You need to specify file to dump codec info"));
    EXPECT_FALSE(Component<App::ILifetimeManager>()->isQuitting());
}

} // namespace

int main(int argc, char** argv)
{
    // A temporary home for the whole run, so the settings the application writes stay out of the
    // real home.
    const TestSupport::TemporaryHome home;
    home.Enter();
    // The application object starts glog itself.
    TestSupport::InitQtTests(&argc, argv, {/*startLogging=*/false});

    // Static, because Qt requires argc and argv to outlive the application object. "x" is the
    // value of the internet option, and five arguments precede the null terminator.
    static int applicationArgc = 5;
    static char* applicationArgv[] = {argv[0], const_cast<char*>("--test-internet-disable"), const_cast<char*>("x"),
                                      const_cast<char*>("--test-dump-codec-impls="), const_cast<char*>("--unknown"),
                                      nullptr};
    int result = 0;
    {
        s_preset = std::make_shared<Customization>("KaleonProduct", "KaleonApplication");
        RecordingApplication application(applicationArgc, applicationArgv, s_preset,
                                         std::make_shared<Customization>("Given", "Given"));
        s_application = &application;
        result = RUN_ALL_TESTS();
        s_application = nullptr;
    }
    // Drops the reference the tests kept, after the application has gone.
    s_preset.reset();
    // What the destruction must have undone.
    if (Tracking::sessionTrackerInstance() || Core::CoreManager::Instance().IsInitialized()) {
        LOG(ERROR) << "The application left its session tracker or the media core behind";
        result = 1;
    }
    return result;
}
