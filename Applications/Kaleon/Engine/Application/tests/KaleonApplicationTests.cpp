// The editor's application object as the program makes it: offscreen, in temporary folders,
// with the customisation file beside the test program and the options
// "--use-qt-file-dialogs --test-dump-codec-impls= --unknown".

#include "EngineTestSupport.h"

#include "ComponentSetterTracker.h"
#include "CustomizationKaleon.h"
#include "KaleonManagers_p.h"
#include "LinksProxy.h"

#include "App/ActionHandlers.h"
#include "App/ActionParser.h"
#include "App/IProductSettingsManager.h"
#include "App/ILinksManager.h"
#include "Core/CoreManager.h"
#include "Core/CoreManagerOptions.h"
#include "Core/Localization.h"
#include "Core/NativeLanguageNames.h"
#include "Corvel/CorvelAlertBox.h"
#include "Conf/IFormatCodecVideo.h"
#include "ExternalStimulus/Gateway.h"
#include "Kaleon/ApplicationTrackerWrapper.h"
#include "Kaleon/HotkeyManager.h"
#include "Kaleon/ShellUtil.h"
#include "Proc/ImplNames.h"

#include "TestSupport.h"
#include "TestSupport/QtTestRun.h"
#include "TestSupport/TemporaryHome.h"

#include <gtest/gtest.h>

#include <glog/logging.h>

#include <QAbstractButton>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>

#include <chrono>
#include <type_traits>

namespace EngineTests {

namespace {

// Set by main for the run of all tests and reset to null before the application is destroyed.
Kaleon::Application* s_application = nullptr;

template <class I>
std::shared_ptr<I> Component()
{
    return s_application->Get<I>();
}

// Checks at compile time the type behind the N-th extension pointer. The type comes from declval,
// so no application object is needed.
template <std::size_t N, class Ext>
constexpr bool ExtensionIs =
    std::is_same_v<std::decay_t<decltype(*std::declval<Kaleon::Application>().GetExtensionManager().extension<N>())>,
                   Ext>;

// The order the extensions start in.
static_assert(ExtensionIs<0, App::PreferredBrowser> && ExtensionIs<1, App::ApplicationRegistryUpdater> &&
              ExtensionIs<2, App::InstallerUpdater> && ExtensionIs<3, App::EmailCollector> &&
              ExtensionIs<4, App::Tyfi> && ExtensionIs<5, App::AutoUpdateRequester>);

// Translates one message of one context.
class OneMessageTranslator : public QTranslator
{
public:
    // This translator loads no file, so it reports itself non-empty and Qt treats it as holding
    // translations.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* text, const char*, int) const override
    {
        // A null string means "not translated", so any other message comes back in its source
        // text.
        return qstrcmp(context, "core") == 0 && qstrcmp(text, "Open") == 0 ? QStringLiteral("Öffnen") : QString();
    }
};

// The customization reads the settings file from the program's own folder. The temporary home
// holds no stored version, so this start counts as the version's first.
TEST(KaleonApplicationTest, ContextHoldsTheEditorsComponents)
{
    auto* customization = dynamic_cast<Kaleon::CustomizationKaleon*>(Component<App::ICustomizationManager>().get());
    ASSERT_NE(nullptr, customization);
    const QString file = QCoreApplication::applicationDirPath() + "/KaleonCustomSettingsFotrix.ini";
    EXPECT_EQ(QFile::encodeName(file).toStdString(), customization->GetFile().utf8string());
    EXPECT_TRUE(QFile::exists(file)) << "the build puts the shipped file beside the program";
    EXPECT_TRUE(customization->IsFirstStartOfVersion()) << "no version was stored";
    EXPECT_EQ("", customization->GetUrlOnFirstStart()) << "the shipped file opens no page";

    EXPECT_NE(nullptr, dynamic_cast<Kaleon::KaleonLookAndFeelManager*>(Component<App::ILookAndFeelManager>().get()));
    EXPECT_NE(nullptr, dynamic_cast<Kaleon::KaleonLifetimeManager*>(Component<App::ILifetimeManager>().get()));
    EXPECT_NE(nullptr, dynamic_cast<Kaleon::LinksProxy*>(Component<App::ILinksManager>().get()))
        << "the editor's proxy, which tells the person of a link without an address";
    EXPECT_NE(nullptr, dynamic_cast<ExternalStimulus::Gateway*>(Component<ExternalStimulus::IGateway>().get()));
    // These components only need to be present.
    for (const bool present :
         {bool(Component<App::IApplicationSettingsManager>()), bool(Component<App::IProductSettingsManager>()),
          bool(Component<App::IUserSettingsManager>()), bool(Component<App::IMailSettingsManager>()),
          bool(Component<App::IInstallerSettingsManager>()), bool(Component<App::ILaunchTypeProcessor>()),
          bool(Component<App::IInternetConnectionChecker>()), bool(Component<Networking::IHttpClient>())}) {
        EXPECT_TRUE(present);
    }

    // The theme and locale in use are expected to be the ones in the product settings.
    const auto product = Component<App::IProductSettingsManager>();
    EXPECT_EQ(Component<App::ILookAndFeelManager>()->GetCurrentTheme(), product->GetString("theme", ""));
    EXPECT_EQ(Component<App::ILookAndFeelManager>()->GetCurrentLocale(), product->GetString("locale", ""));
}

// Expects four handlers, in this order. Only the hotkey handler is registered with the
// HotkeyManager singleton.
TEST(KaleonApplicationTest, ParsersHandOnlyTheHotkeyHandlerToTheHotkeyManager)
{
    const QList<App::AbstractHandler*> handlers = s_application->actionParser()->handlers();
    ASSERT_EQ(4, handlers.size());
    EXPECT_NE(nullptr, qobject_cast<App::PlatformActionHandler*>(handlers[0]));
    EXPECT_NE(nullptr, qobject_cast<App::LookAndFeelActionHandler*>(handlers[1]));
    EXPECT_NE(nullptr, qobject_cast<App::HotkeyActionHandler*>(handlers[2]));
    EXPECT_NE(nullptr, qobject_cast<App::LinksActionHandler*>(handlers[3]));
    EXPECT_EQ(QList<App::AbstractHandler*>{handlers[2]}, Kaleon::HotkeyManager::get().handlers());

    ASSERT_NE(nullptr, s_application->GetWidgetControlsParser());
    // The widget controls parser is parented to the application, so its lifetime is tied to the
    // application object.
    EXPECT_EQ(s_application, s_application->GetWidgetControlsParser()->parent());
}

TEST(KaleonApplicationTest, TheLookAndFeelHandlersLocaleChoiceAsksForARestartInstead)
{
    auto* handler = qobject_cast<App::LookAndFeelActionHandler*>(s_application->actionParser()->handlers()[1]);
    ASSERT_NE(nullptr, handler);
    const auto lookAndFeel = Component<App::ILookAndFeelManager>();
    const std::string current = lookAndFeel->GetCurrentLocale();
    const std::string stored = Component<App::IProductSettingsManager>()->GetString("locale", "");
    const ModalAnswerer cancel([](QWidget* box) { qobject_cast<Corvel::CorvelAlertBox*>(box)->Button(1)->click(); });
    // Always picks a locale different from the running one, so the restart question is asked.
    // Cancelling must leave both the running and the stored locale unchanged.
    handler->setLocale(current == "de_DE" ? "en_US" : "de_DE");
    EXPECT_EQ(1, cancel.questions());
    EXPECT_EQ(current, lookAndFeel->GetCurrentLocale());
    EXPECT_EQ(stored, Component<App::IProductSettingsManager>()->GetString("locale", ""));
}

TEST(KaleonApplicationTest, ALanguageMenuTaggedAsTheMainWindowTagsItListsTheLocales)
{
    // The main window puts "lafMenu" on the menu itself, not on the action that opens it.
    QMenuBar bar;
    QMenu settings(QStringLiteral("Settings"), &bar);
    QMenu languages(QStringLiteral("Language"), &settings);
    languages.setProperty("lafMenu", QStringLiteral("locale"));
    settings.addAction(languages.menuAction());
    bar.addAction(settings.menuAction());

    // Parsing finds the tagged submenu and fills it with one entry per locale.
    s_application->actionParser()->parseMenuBar(&bar);

    const auto lookAndFeel = Component<App::ILookAndFeelManager>();
    QStringList listed;
    QStringList checked;
    for (QAction* entry : languages.actions()) {
        listed.append(entry->text());
        if (entry->isChecked())
            checked.append(entry->text());
    }
    // Each language by its own name, as the preferences list them.
    const auto nameOf = [](const std::string& locale) {
        for (const auto& [key, name] : Core::kNativeLanguageNames) {
            if (locale == key)
                return QString::fromUtf8(name);
        }
        return QString::fromStdString(locale);
    };
    QStringList locales;
    for (const std::string& locale : lookAndFeel->GetLocales())
        locales.append(nameOf(locale));
    EXPECT_FALSE(locales.isEmpty());
    EXPECT_TRUE(locales.contains(QStringLiteral("Deutsch")));
    // The entries must follow GetLocales' order, and only the current locale is checked.
    EXPECT_EQ(listed, locales);
    EXPECT_EQ(checked, QStringList{nameOf(lookAndFeel->GetCurrentLocale())});
}

TEST(KaleonApplicationTest, TrackingGivesTheWorkspaceItsStatisticsHandler)
{
    // The factory's wrapper and the application must share one statistics handler.
    const auto* wrapper = dynamic_cast<Kaleon::ApplicationTrackerWrapper*>(
        Tracking::ApplicationTrackerFactory::getApplicationTrackerWrapper().get());
    ASSERT_NE(nullptr, wrapper) << "the factory keeps the editor's wrapper";
    EXPECT_NE(nullptr, wrapper->GetTrackerHolder());
    ASSERT_TRUE(s_application->GetStatisticsEventHandler());
    EXPECT_EQ(wrapper->GetStatisticsEventHandler(), s_application->GetStatisticsEventHandler());
}

TEST(KaleonApplicationTest, TheMediaCoreRunsWithExactlyTheCodecWhiteList)
{
    ASSERT_TRUE(Core::CoreManager::Instance().IsInitialized());
    EXPECT_NE(nullptr, dynamic_cast<Tracking::CoreTracker*>(Core::CoreManager::Instance().GetTracker().get()));
    // The core is expected to have received exactly one module option, the codec factory's, built
    // from a white list with one entry.
    const Core::ModuleOptions options = Core::CoreManager::Instance().LastModuleOptions();
    ASSERT_EQ(1u, options.size());
    ASSERT_EQ(Core::CoreManagerOptions::MODULE_CODEC_FACTORY, options.begin()->first);
    const auto expected = Core::Utils::WhiteListCodecsToModuleOptions(
        {{Proc::ImplNames::MEDIA_FOUNDATION, Core::CoreManagerOptions::CoderType(1),
          {Conf::IFormatCodecVideo::CODEC_ID_H265}}});
    EXPECT_EQ(expected, options.begin()->second);
    // That white list converts to a single key whose value lists only the H265 codec id.
    ASSERT_EQ(1u, expected.size());
    EXPECT_EQ(std::vector<std::string>{Conf::IFormatCodecVideo::CODEC_ID_H265}, expected.begin()->second);
}

TEST(KaleonApplicationTest, CoreMessagesAreTranslatedByQtWithTheDomainAsContext)
{
    OneMessageTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // The test expects the core's message domain to reach Qt as the context "core", so "Open" is
    // translated. "Close" has no translation and comes back unchanged.
    EXPECT_EQ("Öffnen", Core::GetLocalizationManager().Translate(Core::CoreManager::MESSAGE_DOMAIN, "Open"));
    EXPECT_EQ("Close", Core::GetLocalizationManager().Translate(Core::CoreManager::MESSAGE_DOMAIN, "Close"));
    QCoreApplication::removeTranslator(&translator);
}

TEST(KaleonApplicationTest, EveryThemeChangeIsStoredAndReappliesTheStyleSheetALocaleChangeDoesNot)
{
    const auto lookAndFeel = Component<App::ILookAndFeelManager>();
    const std::string theme = lookAndFeel->GetCurrentTheme();
    // Switches to "Light" and back to the theme in use. Before each switch the style sheet is set
    // to a marker, so only a real reapply replaces it.
    for (const std::string& next : {std::string("Light"), theme}) {
        s_application->setStyleSheet(QStringLiteral("QWidget {}"));
        lookAndFeel->SetTheme(next);
        EXPECT_EQ(next, Component<App::IProductSettingsManager>()->GetString("theme", ""));
        EXPECT_EQ(QString::fromStdString(lookAndFeel->GetUnitedStylesheet()), s_application->styleSheet()) << next;
    }
    s_application->setStyleSheet(QStringLiteral("QWidget {}"));
    // A locale change sent through the customization's observer must leave the marker in place.
    dynamic_cast<App::ILookAndFeelObserver&>(*Component<App::ICustomizationManager>()).OnLocaleChanged("de_DE");
    EXPECT_EQ(QStringLiteral("QWidget {}"), s_application->styleSheet());
    lookAndFeel->SetTheme(theme);
}

// Last: the lifetime manager starts only once.
TEST(KaleonApplicationTest, ZStartRunsTheApplicationsStepThenTheSixExtensions)
{
    // All six extensions are made before start.
    const auto& extensions = s_application->GetExtensionManager();
    EXPECT_TRUE(extensions.extension<0>() && extensions.extension<1>() && extensions.extension<2>() &&
                extensions.extension<3>() && extensions.extension<4>() && extensions.extension<5>());

    const auto product = Component<App::IProductSettingsManager>();
    // The two keys are removed so that only the registry and installer updaters, started below,
    // can write them again.
    product->Remove("Path");
    product->Remove("ArchitectBits");
    // Reset to 0 so that a 1 after start can only come from reading "--use-qt-file-dialogs".
    Kaleon::SetFileDialogMode(0);
    // A short delay lets requested.wait finish well within its five seconds.
    App::AutoUpdateRequester::setRequestDelayForTesting(std::chrono::milliseconds(10));
    QSignalSpy requested(s_application, &Kaleon::Application::AutoUpdateCheckRequested);
    const TestSupport::LogCapture errors;

    // The lifetime manager is shared by the whole run, so this is the run's one start.
    Component<App::ILifetimeManager>()->start();

    EXPECT_EQ(1, Kaleon::FileDialogMode()) << "--use-qt-file-dialogs";
    const std::vector<std::string> lines = errors.Messages(google::GLOG_ERROR);
    // The empty value of "--test-dump-codec-impls=" makes the media layer's start log this error.
    // The error shows that this step ran as part of start.
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "You need to specify file to dump codec info"))
        << "the media layer's start follows";
    EXPECT_FALSE(product->GetString("Path", "").empty()) << "the registry updater started";
    EXPECT_FALSE(product->GetString("ArchitectBits", "").empty()) << "the installer updater started";
    EXPECT_TRUE(requested.wait(5000)) << "the requester made by the configure step asks through the signal";
    EXPECT_FALSE(Component<App::ILifetimeManager>()->isQuitting());
}

} // namespace

Kaleon::Application& TheApplication() { return *s_application; }

} // namespace EngineTests

// Enters a temporary home before the application is made, so the application's settings and files
// land there rather than in the real home.
int main(int argc, char** argv)
{
    const TestSupport::TemporaryHome home;
    home.Enter();
    // The application object starts glog itself.
    TestSupport::InitQtTests(&argc, argv, {/*startLogging=*/false});

    // These are static because a Qt application keeps referring to argc and argv for as long as it
    // lives. The count of 4 covers the entries before the terminating null.
    static int applicationArgc = 4;
    static char* applicationArgv[] = {argv[0], const_cast<char*>("--use-qt-file-dialogs"),
                                      const_cast<char*>("--test-dump-codec-impls="), const_cast<char*>("--unknown"),
                                      nullptr};
    int result = 0;
    {
        // The scope ends the application before the check below, so the check sees what
        // destruction left behind.
        Kaleon::Application application(applicationArgc, applicationArgv);
        EngineTests::s_application = &application;
        result = RUN_ALL_TESTS();
        EngineTests::s_application = nullptr;
    }
    // Once the application is gone, neither the session tracker nor an initialised media core may
    // remain; if either does, the run fails even though every test passed.
    if (Tracking::sessionTrackerInstance() || Core::CoreManager::Instance().IsInitialized()) {
        LOG(ERROR) << "The application left its session tracker or the media core behind";
        result = 1;
    }
    return result;
}
