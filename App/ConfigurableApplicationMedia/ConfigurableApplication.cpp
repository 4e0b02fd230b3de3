/*
 * Builds the application's shared services into its context. The constructor settles the lifetime
 * manager and registers the testers' support with the diagnostic registry. configureApplication
 * then runs the virtual configure hooks in a fixed order, and each hook reads what earlier hooks
 * stored through Get and stores its own through Set. The order carries real dependencies: the
 * settings managers need the customisation, the launch-type processor and the look and feel read
 * the product settings, the parsers read the look-and-feel manager, and testing reads what look
 * and feel and links stored. The QA support object wraps the customisation and the connection
 * checker before they are used.
 */
#include "ConfigurableApplication.h"

#include "AnimatedSplash.h"
#include "GlobalConstants.h"
#include "LifetimeManager.h"
#include "LookAndFeelManager.h"
#include "NotNull.h"
#include "QASupport.h"

#include "App/ActionHandlers.h"
#include "App/ActionParser.h"
#include "App/ICustomizationManager.h"
#include "App/ILinksManager.h"
#include "App/InternetConnectionChecker.h"
#include "App/LaunchTypeProcessor.h"
#include "App/Logging.h"
#include "App/SettingsManagers.h"
#include "Core/AppLocations.h"
#include "ExternalStimulus/Gateway.h"
#include "Networking/HttpClients.h"
#include "Time/ClockFactory.h"
#include "Tracking/Trackers.h"
#include "Util/StyledPalette.h"

#include <QPalette>

#include <algorithm>
#include <chrono>
#include <optional>

namespace App {

namespace {

// Product-settings keys for the locale and theme, with the values GetString returns when nothing
// is stored. A stored or default theme still gives way to the manager's first theme when the
// manager does not list it.
const std::string kLocaleKey = "locale";
const std::string kDefaultLocale = "unknown";
const std::string kThemeKey = "theme";
const std::string kDefaultTheme = "Dark";
const std::string kThemeTitleFile = "ThemeName";
// 5'000'000 microseconds is the 5 s period between checks, used only when the context holds no
// checker yet.
constexpr std::chrono::microseconds kConnectionCheckPeriod{5'000'000};

// A link tag names its key as URL_KEY_NAMES spells it, or by number.
std::optional<URLKeys> LinkKey(const QString& tag)
{
    // The tag is first compared with every name in URL_KEY_NAMES. It is read as a number only when
    // no name matches.
    const std::string name = tag.toStdString();
    for (const auto& [key, keyName] : URL_KEY_NAMES) {
        if (keyName == name)
            return key;
    }
    bool number = false;
    // toInt clears number for text that is not an integer. For example, a tag "3" that no name
    // spells gives the key with value 3, and a tag "x1" gives nullopt.
    const int value = tag.toInt(&number);
    return number ? std::optional<URLKeys>(static_cast<URLKeys>(value)) : std::nullopt;
}

// Lets the constructor hand the base Application a usable manager even when the caller passes an
// empty pointer.
std::shared_ptr<ILifetimeManager> OrDefault(const std::shared_ptr<ILifetimeManager>& lifetimeManager)
{
    return lifetimeManager ? lifetimeManager : std::make_shared<LifetimeManager>();
}

} // namespace

// m_testing is built from the lifetime manager that the base constructor has just stored, which
// works because base classes are always initialised before members.
ConfigurableApplication::ConfigurableApplication(int& argc, char** argv,
                                                 const std::shared_ptr<ILifetimeManager>& lifetimeManager)
    : Application(argc, argv, OrDefault(lifetimeManager)),
      m_actionParser(nullptr),
      m_testing(Get<ILifetimeManager>()),
      m_qaSupport(std::make_shared<QA::QASupport>())
{
    // The testers' options join the registry here, before configureApplication can run. NotNull
    // receives the pointer just made by make_shared.
    m_testing.addTest(NotNull<std::shared_ptr<ITest>>(m_qaSupport));
}

// The process-wide session tracker made in configureTracking was given this application, so it is
// reset before the application goes away.
ConfigurableApplication::~ConfigurableApplication() { Tracking::resetSessionTrackerInstance(); }

std::shared_ptr<ICustomizationManager>
ConfigurableApplication::prepareCustomizationManager(const std::shared_ptr<ICustomizationManager>& customization)
{
    // The result is meant to be passed on to configureApplication.
    return m_qaSupport->WrapCustomizationManager(customization);
}

ActionParser* ConfigurableApplication::actionParser() const { return m_actionParser; }

const Testing& ConfigurableApplication::testing() const { return m_testing; }

void ConfigurableApplication::configureApplication(std::shared_ptr<ICustomizationManager> customization,
                                                   const std::list<std::string>& catalogueModules,
                                                   const std::string& themeOverride)
{
    // Logging starts before any hook, named by the argument's product settings identifier, so
    // every hook below can log.
    InitGlog(customization->GetProductSettingsId());
    // A customisation manager already in the context wins. The argument is then used only for the
    // logging call above, and every hook reads the context's manager.
    if (!Get<ICustomizationManager>())
        Set<ICustomizationManager>(customization);
    // Unlike the customisation, the gateway is replaced whatever the context holds.
    Set<ExternalStimulus::IGateway>(std::make_shared<ExternalStimulus::Gateway>());

    // The checker hook runs first and again last. The second run finds the checker stored by the
    // first and passes it through the QA wrapping once more.
    configureInternetConnectionChecker();
    configureHttpClient();
    configureSettingsManagers();
    configureLaunchTypeProcessor();
    configureSplash();
    configureLookAndFeel(catalogueModules, themeOverride);
    configureLinks();
    configureParsers();
    configureTracking();
    configureTesting();
    configureInternetConnectionChecker();
}

void ConfigurableApplication::configureInternetConnectionChecker()
{
    // Any checker already stored, including one wrapped by an earlier run, is kept and wrapped
    // again. A new checker is created only when the context has none.
    std::shared_ptr<IInternetConnectionChecker> checker = Get<IInternetConnectionChecker>();
    if (!checker)
        checker = createInternetConnectionChecker(kConnectionCheckPeriod);
    Set<IInternetConnectionChecker>(m_qaSupport->WrapInternetConnectionChecker(checker));
}

void ConfigurableApplication::configureHttpClient()
{
    // The customisation's user agent, a name and value pair, becomes the one header that the outer
    // adapter adds.
    const std::pair<std::string, std::string> userAgent = Get<ICustomizationManager>()->GetUserAgent();
    const Networking::Headers headers{{userAgent.first, userAgent.second}};
    using Client = std::shared_ptr<Networking::IHttpClient>;
    // The client is layered from the inside out: base client, then system-proxy adapter, then
    // header adapter. The context stores the outermost layer, so callers reach the header adapter
    // first.
    Client client = Networking::createHttpClient(0);
    client = Networking::addSystemProxyAdapter(NotNull<Client>(client));
    client = Networking::addAdapterWithHeader(NotNull<Client>(client), headers);
    Set<Networking::IHttpClient>(client);
}

void ConfigurableApplication::configureSettingsManagers()
{
    const std::shared_ptr<ICustomizationManager> customization = Get<ICustomizationManager>();
    const QString applicationId = QString::fromStdString(customization->GetApplicationSettingsId());
    Set<IApplicationSettingsManager>(std::make_shared<ApplicationSettingsManager>(customization));
    const QString productId = QString::fromStdString(customization->GetProductSettingsId());
    // Product settings get their own object only when the product identifier is non-empty and
    // differs from the application's. QString comparison is case-sensitive, so "same" and "Same"
    // give two objects.
    if (!productId.isEmpty() && productId != applicationId) {
        Set<IProductSettingsManager>(
            std::make_shared<ProductSettingsManager>(customization, Get<IApplicationSettingsManager>()));
    } else {
        // Otherwise the application manager also serves as the product manager, through a dynamic
        // cast of the same object.
        Set<IProductSettingsManager>(std::dynamic_pointer_cast<IProductSettingsManager>(Get<IApplicationSettingsManager>()));
    }
    // User settings are built over whichever product manager was chosen above, so this line must
    // follow the branch.
    Set<IUserSettingsManager>(std::make_shared<UserSettingsManager>(customization, Get<IProductSettingsManager>()));
    Set<IMailSettingsManager>(std::make_shared<MailSettingsManager>());
    Set<IInstallerSettingsManager>(std::make_shared<InstallerSettingsManager>(customization));
}

void ConfigurableApplication::configureLaunchTypeProcessor()
{
    // The processor takes both settings managers and the customisation from the context, so this
    // hook must run after configureSettingsManagers.
    const std::shared_ptr<Time::ISystemClock> clock = Time::ClockFactory().CreateSystemClock();
    SetLaunchTypeProcessor(std::make_shared<LaunchTypeProcessor>(
        Get<IProductSettingsManager>(), Get<IApplicationSettingsManager>(), Get<ICustomizationManager>(), clock,
        LaunchTypeProcessor::AccessMode::ReadWrite));
}

void ConfigurableApplication::configureSplash() { SetSplash(std::make_shared<AnimatedSplash>(0, 0, 0, 0)); }

void ConfigurableApplication::configureLookAndFeel(const std::list<std::string>& catalogueModules,
                                                   const std::string& themeOverride)
{
    // The manager is built over the application root and the catalogue modules, then handed to
    // installLookAndFeel. A derived hook can call installLookAndFeel with its own manager instead.
    installLookAndFeel(std::shared_ptr<LookAndFeelManager>(new LookAndFeelManager(
                           Core::AppLocations::GetLocations()->GetAppRoot(), kThemeTitleFile, catalogueModules, {})),
                       themeOverride);
}

void ConfigurableApplication::installLookAndFeel(const std::shared_ptr<LookAndFeelManager>& lookAndFeel,
                                                 const std::string& themeOverride)
{
    const std::shared_ptr<ICustomizationManager> customization = Get<ICustomizationManager>();
    const std::shared_ptr<IProductSettingsManager> product = Get<IProductSettingsManager>();

    const std::string locale = product->GetString(kLocaleKey, kDefaultLocale);
    // A non-empty override replaces the stored theme. The chosen theme is then checked against the
    // manager's list: stored "Nope" with themes {"Dark","Light"} becomes "Dark". With no themes at
    // all, the stored value stays.
    std::string theme = themeOverride.empty() ? product->GetString(kThemeKey, kDefaultTheme) : themeOverride;
    const std::list<std::string>& themes = lookAndFeel->GetThemes();
    if (!themes.empty() && std::find(themes.begin(), themes.end(), theme) == themes.end())
        theme = themes.front();

    // The locale written back below is the manager's current locale after Initialize, not the
    // value read above.
    lookAndFeel->Initialize(locale, theme);
    Set<ILookAndFeelManager>(lookAndFeel);
    customization->SetCurrentLocale(lookAndFeel->GetCurrentLocale());
    // A customisation that also observes look-and-feel changes is registered with the manager.
    if (auto* observer = dynamic_cast<ILookAndFeelObserver*>(customization.get()))
        lookAndFeel->RegisterObserver(observer);
    product->SetString(kThemeKey, theme);
    product->SetString(kLocaleKey, lookAndFeel->GetCurrentLocale());

    // The united style sheet is taken as UTF-8 text.
    setStyleSheet(QString::fromUtf8(lookAndFeel->GetUnitedStylesheet().c_str()));
    Util::StyledPalette styledPalette;
    styledPalette.ensurePolished();
    QPalette palette = QGuiApplication::palette();
    // QPalette::All makes the Light role transparent in every colour group before the palette
    // becomes the application's.
    palette.setBrush(QPalette::All, QPalette::Light, QBrush(Qt::transparent));
    QApplication::setPalette(palette);
}

// Stores nothing here, so configureParsers and configureTesting read whatever links manager the
// context holds, if any.
void ConfigurableApplication::configureLinks() {}

void ConfigurableApplication::configureParsers()
{
    const std::shared_ptr<ILookAndFeelManager> lookAndFeel = Get<ILookAndFeelManager>();
    // The parser is given the application as its parent. Until this line, actionParser() returns
    // null.
    m_actionParser = new ActionParser(this);
    // Handlers are added in a fixed order: platform, look and feel, hot keys, links. Each is made
    // without a parent.
    m_actionParser->addHandler(new PlatformActionHandler(nullptr));

    auto* lookAndFeelHandler = new LookAndFeelActionHandler(lookAndFeel, nullptr);
    // DirectConnection runs the lambda inside the emit, so the customisation and the stored locale
    // change before the handler's call returns. Both managers are looked up in the context at each
    // emit.
    connect(
        lookAndFeelHandler, &LookAndFeelActionHandler::localeChanged, lookAndFeelHandler,
        [this](const std::string& locale) {
            Get<ICustomizationManager>()->SetCurrentLocale(locale);
            Get<IProductSettingsManager>()->SetString(kLocaleKey, locale);
        },
        Qt::DirectConnection);
    m_actionParser->addHandler(lookAndFeelHandler);

    m_actionParser->addHandler(new HotkeyActionHandler(this));

    m_actionParser->addHandler(createLinksHandler());
}

void ConfigurableApplication::setActionParser(ActionParser* parser) { m_actionParser = parser; }

LinksActionHandler* ConfigurableApplication::createLinksHandler()
{
    // The handler is given the links manager the context holds now, which may be empty. The
    // resolver below looks the manager up afresh on each call.
    auto* linksHandler = new LinksActionHandler(Get<ILinksManager>(), nullptr);
    linksHandler->setLinkResolver([this](const QString& key) {
        // Read at each call: the context's links manager may be replaced after start-up.
        const std::shared_ptr<ILinksManager> links = Get<ILinksManager>();
        const std::optional<URLKeys> link = LinkKey(key);
        // An empty QString results when no links manager is held or when LinkKey finds no key for
        // the tag.
        return links && link ? links->GetUrl(*link) : QString();
    });
    return linksHandler;
}

void ConfigurableApplication::configureTracking()
{
    // The tests read the true argument back as TracksActivity.
    Tracking::setSessionTrackerInstance(std::make_shared<Tracking::SessionTracker>(this, true));
}

void ConfigurableApplication::configureTesting()
{
    // Runs after the look-and-feel and links hooks, so it receives what they stored, or an empty
    // pointer where nothing was stored.
    m_testing.initialize(Get<ICustomizationManager>(), Get<ILookAndFeelManager>(), Get<ILinksManager>());
}

} // namespace App
