/*
 * Tests the single Application object that this test program shares, reached through
 * TheApplication. It checks what the constructor stores and that components set through the
 * template Set and through the library's setters are the same slots. It also covers the banner
 * logged when the customization is set, and the partner name settled when the launch type
 * processor is set. The remaining tests cover the links manager built on demand, the days counted
 * since the first start, and the splash resource. Each fixture test gets its own
 * TemporarySettings.
 */
#include "Application.h"
#include "DirectCallGateway.h"
#include "ILookAndFeelManager.h"
#include "ServicesSupport.h"
#include "TestSupport.h"

#include "App/IApplicationSettingsManager.h"
#include "App/ILaunchTypeProcessor.h"
#include "App/ILinksManager.h"
#include "App/SettingsManager.h"
#include "Util/VersionInfo.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QMovie>
#include <QTemporaryDir>

#include <climits>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

using TestSupport::FakeCustomization;
using TestSupport::TheApplication;

using TestSupport::FakeLookAndFeel;

using TestSupport::FakeLaunchType;
// The context must let go of these settings before their folder goes.
using TestSupport::TemporarySettings;

// Every test leaves the context as the constructor made it (the lifetime manager and the
// gateway only), so that the tests do not depend on their order.
class ApplicationTest : public ::testing::Test
{
protected:
    // Runs before m_settings is destroyed, so the context lets go of the settings before their
    // folder is removed. The lifetime manager and the gateway are left in place.
    void TearDown() override
    {
        App::Application& app = TheApplication();
        app.SetLinksManager(nullptr);
        app.SetLaunchTypeProcessor(nullptr);
        app.SetCustomizationManager(nullptr);
        app.SetLookAndFeel(nullptr);
        app.Set<App::IApplicationSettingsManager>(nullptr);
        app.Set<App::IProductSettingsManager>(nullptr);
        app.Set<App::IMailSettingsManager>(nullptr);
        app.Set<App::IInstallerSettingsManager>(nullptr);
        app.Set<App::IUserSettingsManager>(nullptr);
    }

    // A temporary settings manager for the tests that need one.
    TemporarySettings m_settings;
};

TEST_F(ApplicationTest, ConstructionStoresTheLifetimeManagerAndTheDirectGatewayOnly)
{
    App::Application& app = TheApplication();
    EXPECT_EQ(TestSupport::OriginalLifetime(), app.Get<App::ILifetimeManager>());
    // The gateway is checked only by its type, DirectCallGateway.
    EXPECT_TRUE(std::dynamic_pointer_cast<ExternalStimulus::DirectCallGateway>(app.GetExternalStimulusGateway()));
    EXPECT_FALSE(app.GetCustomizationManager());
    EXPECT_FALSE(app.GetLookAndFeel());
    EXPECT_FALSE(app.GetSettingsManager());
    EXPECT_FALSE(app.GetProductSettingsManager());
    EXPECT_FALSE(app.GetMailSettingsManager());
    EXPECT_FALSE(app.GetInstallerSettingsManager());
    EXPECT_FALSE(app.GetLaunchTypeProcessor());
    // After construction, the combo-box animation effect is off.
    EXPECT_FALSE(QApplication::isEffectEnabled(Qt::UI_AnimateCombo));
}

TEST_F(ApplicationTest, WithoutTheMutexTheRunningApplicationNameStaysFree)
{
    // The probe can take the running-application name, so this program's application holds no
    // mutex, unlike the one in ApplicationMutexTests.
    EXPECT_EQ(0, TestSupport::RunMutexProbe(App::APP_MUTEX_NAME));
}

TEST_F(ApplicationTest, ComponentsCrossTheLibraryBoundaryBothWays)
{
    App::Application& app = TheApplication();
    const auto lookAndFeel = std::make_shared<FakeLookAndFeel>();
    // Stored through the header template on the test's side, then read back through the library's
    // getter; the next lines go the other way.
    app.Set<App::ILookAndFeelManager>(lookAndFeel);
    EXPECT_EQ(lookAndFeel, app.GetLookAndFeel()) << "stored by the test, read by the library";

    app.Set<App::IApplicationSettingsManager>(m_settings.settings);
    EXPECT_EQ(m_settings.settings, app.GetSettingsManager());

    const auto other = std::make_shared<FakeLookAndFeel>();
    app.SetLookAndFeel(other);
    EXPECT_EQ(other, app.Get<App::ILookAndFeelManager>()) << "stored by the library, read by the test";

}

TEST_F(ApplicationTest, TheCustomizationManagerNamesTheApplicationAndLogsTheBanner)
{
    App::Application& app = TheApplication();
    // glog's verbosity is global, so it is saved here and restored after the loop.
    const int verbosity = FLAGS_v;
    for (const int level : {0, 1}) {
        SCOPED_TRACE(level);
        FLAGS_v = level;
        const auto customization =
            std::make_shared<FakeCustomization>("Kaleon Ünï", "Tarsel", "Acme", Core::Version{3, 1, 4});
        std::vector<std::string> info;
        {
            TestSupport::LogCapture capture;
            // The second Set passes the same pointer, which is no change, so the banner is logged
            // once per level and not twice.
            app.SetCustomizationManager(customization);
            app.SetCustomizationManager(customization);
            info = capture.Messages(google::GLOG_INFO);
        }
        // The name, version and organisation come from the fake's first, fourth and second
        // arguments; "Acme" is not used for them.
        EXPECT_EQ(QString::fromUtf8("Kaleon Ünï"), QCoreApplication::applicationName());
        EXPECT_EQ("3.1.4", QCoreApplication::applicationVersion());
        EXPECT_EQ("Tarsel", QCoreApplication::organizationName());

        std::vector<std::string> expected = {
            "Application started from " + QCoreApplication::applicationFilePath().toStdString(),
            "Product Version: 3.1.4",
            "FFmpeg version: ffmpeg/4.0.1-27@core/stable",
            // Read by this test's build from the checkout, as the program's build reads it.
            std::string("Build commit: ") + KALEON_CHECKOUT_REVISION,
        };
        // The verbosity line appears only from level 1, between the build commit and the hardware
        // line.
        if (level >= 1)
            expected.push_back("Verbose logging enabled. Level=1");
        expected.push_back(Util::GetHardwareInfo());
        EXPECT_EQ(expected, info) << "the banner is written once, in this order";
    }
    FLAGS_v = verbosity;
}

TEST_F(ApplicationTest, TheLaunchTypeProcessorSettlesThePartnerName)
{
    struct Case {
        const char* fault;
        int launchType;
        std::optional<std::string> override;
        std::string partnerAfter;
        bool overrideLeft;
    };
    // Each case starts with PartnerName "Old". With launch type 0, a non-empty override becomes
    // the name and is removed. An empty override or no override gives the customization's "Acme".
    // With launch type 4, both the name and the override stay as they were.
    const Case cases[] = {
        {"override_ignored", 0, "FromInstaller", "FromInstaller", false},
        {"empty_override_stored_as_empty", 0, "", "Acme", false},
        {"customization_partner_not_used_without_override", 0, std::nullopt, "Acme", false},
        {"launch_type_4_touches_the_stored_name", 4, "FromInstaller", "Old", true},
    };
    App::Application& app = TheApplication();
    app.SetCustomizationManager(std::make_shared<FakeCustomization>("Kaleon", "Tarsel", "Acme", Core::Version{1, 0, 0}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Fresh settings for each case, so one case's override cannot leak into the next.
        TemporarySettings product;
        product.settings->SetString("PartnerName", "Old");
        if (c.override)
            product.settings->SetString("PartnerName.OVERRIDE", *c.override);
        app.Set<App::IProductSettingsManager>(product.settings);

        // Setting the processor is what settles the name; it is read back right after.
        app.SetLaunchTypeProcessor(std::make_shared<FakeLaunchType>(c.launchType));
        EXPECT_EQ(c.partnerAfter, product.settings->GetString("PartnerName", "<absent>"));
        EXPECT_EQ(c.overrideLeft, product.settings->Contains("PartnerName.OVERRIDE"));
        app.Set<App::IProductSettingsManager>(nullptr);
    }
}

TEST_F(ApplicationTest, ALaunchTypeBeforeTheProductSettingsIsReportedNotFollowed)
{
    App::Application& app = TheApplication();
    TestSupport::LogCapture capture;
    // Without product settings, setting a processor logs exactly one error.
    app.SetLaunchTypeProcessor(std::make_shared<FakeLaunchType>(0));
    EXPECT_EQ(1u, capture.Messages(google::GLOG_ERROR).size());
}

TEST_F(ApplicationTest, WithoutALinksManagerOneIsBuiltFromTheContext)
{
    App::Application& app = TheApplication();
    const std::vector<std::string> banner = {std::string(63, '#'),
                                             "### Deprecated. SetLinksManager before use GetLinksManager! ###",
                                             std::string(63, '#')};
    {
        TestSupport::LogCapture capture;
        // With no links manager stored, GetUrl tries to build one from the context. It logs the
        // deprecation banner, and the build throws from the NotNull check because the components
        // are missing; nothing is stored.
        try {
            app.GetUrl(App::URLKeys::HOMEPAGE_URL);
            ADD_FAILURE() << "a links manager was built without its components";
        } catch (const std::logic_error& error) {
            EXPECT_STREQ("NotNull can not initialized by null", error.what());
        }
        EXPECT_FALSE(app.Get<App::ILinksManager>());
        EXPECT_EQ(banner, capture.Messages(google::GLOG_ERROR));
    }

    const auto& settings = m_settings.settings;
    app.SetCustomizationManager(std::make_shared<FakeCustomization>("Kaleon", "Tarsel", "Acme", Core::Version{1, 0, 0}));
    app.SetLookAndFeel(std::make_shared<FakeLookAndFeel>());
    app.Set<App::IMailSettingsManager>(settings);
    app.Set<App::IUserSettingsManager>(settings);
    app.Set<App::IInstallerSettingsManager>(settings);
    app.Set<App::IProductSettingsManager>(settings);
    // With every component in place, building the links manager succeeds.
    app.SetLaunchTypeProcessor(std::make_shared<FakeLaunchType>(4));
    {
        TestSupport::LogCapture capture;
        const std::shared_ptr<App::ILinksManager> built = app.GetLinksManager();
        ASSERT_TRUE(built);
        // The built manager is stored, so a second GetLinksManager returns the same object. Across
        // both calls and GetUrl, the banner is logged only once.
        EXPECT_EQ(built, app.GetLinksManager());
        // With these fakes, the homepage address comes back empty.
        EXPECT_EQ(QString(), app.GetUrl(App::URLKeys::HOMEPAGE_URL));
        EXPECT_EQ(banner, capture.Messages(google::GLOG_ERROR)) << "the banner is written once";
    }
}

TEST_F(ApplicationTest, DaysPassedCountsLocalCalendarDaysSinceTheFirstStart)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime yesterdayNoon(now.date().addDays(-1), QTime(12, 0));
    const QDateTime tomorrowNoon(now.date().addDays(1), QTime(12, 0));
    const QDateTime beyond32Bits(QDate(2200, 1, 1), QTime(12, 0));
    struct Case {
        const char* fault;
        std::optional<qint64> firstStart;
        qint64 expected;
    };
    // Yesterday at noon counts 1 whatever the time now, because local calendar dates are compared.
    // A future first start gives a negative count, and a first start in 2200 gives the full
    // negative day count. The two extreme stored times land on INT_MIN and INT_MAX, the ends of
    // int in the direction of the true result.
    const Case cases[] = {
        {"absent_first_start_not_taken_as_now", std::nullopt, 0},
        {"yesterday_not_one_day", yesterdayNoon.toSecsSinceEpoch(), 1},
        {"future_first_start_not_negative", tomorrowNoon.toSecsSinceEpoch(), -1},
        {"time_after_2106_cut_to_32_bits", beyond32Bits.toSecsSinceEpoch(), now.date().daysTo(QDate(2200, 1, 1)) * -1},
        {"largest_stored_time_overflows_into_the_past", std::numeric_limits<qint64>::max(), INT_MIN},
        {"smallest_stored_time_overflows_into_the_future", std::numeric_limits<qint64>::min(), INT_MAX},
    };
    App::Application& app = TheApplication();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        TemporarySettings product;
        // The first start is stored as a decimal string of seconds since the epoch; an absent key
        // counts 0 days.
        if (c.firstStart)
            product.settings->SetString("DateOfFirstStart", std::to_string(*c.firstStart));
        app.Set<App::IProductSettingsManager>(product.settings);
        EXPECT_EQ(c.expected, app.GetDaysPassed());
        app.Set<App::IProductSettingsManager>(nullptr);
    }
}

TEST_F(ApplicationTest, TheSplashAnimationIsTheOnlySplashResource)
{
    // The splash folder must hold only splash.gif, an animation of more than one frame, each 800
    // by 200.
    EXPECT_EQ(QStringList{"splash.gif"}, QDir(":/Splash").entryList());
    QMovie movie(":/Splash/splash.gif");
    ASSERT_TRUE(movie.isValid());
    EXPECT_GT(movie.frameCount(), 1);
    ASSERT_TRUE(movie.jumpToFrame(0));
    EXPECT_EQ(QSize(800, 200), movie.currentImage().size());
}

} // namespace
