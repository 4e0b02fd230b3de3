/*
 * Implements the application object: three public and private constructors funnel into one that
 * builds the QApplication base, then a private part (Impl), then puts the lifetime manager and a
 * DirectCallGateway into the typed context. Impl optionally holds the running-application mutex,
 * owns the splash controller until the lifetime manager starts, and registers itself as an
 * observer of the context. Its two OnComponentChanged overloads react when a customisation manager
 * or a launch-type processor is set: the first names the application and logs the start banner,
 * the second settles the stored partner name. The remaining methods forward to the context's Get
 * and Set, except the splash, which goes through the controller.
 */
#include "Application.h"

#include "DirectCallGateway.h"
#include "ILifetimeManager.h"
#include "ILookAndFeelManager.h"
#include "ISplash.h"
#include "InstallerCheck_p.h"
#include "NotNull.h"
#include "SplashController.h"
#include "TopManagerObserver.h"

#include "App/ICustomizationManager.h"
#include "App/ILaunchTypeProcessor.h"
#include "App/IProductSettingsManager.h"
#include "App/LinksManager.h"
#include "Util/AppMutexLocker.h"
#include "Util/VersionInfo.h"

#include <QDateTime>

#include <glog/logging.h>

#include <algorithm>
#include <climits>
#include <limits>

namespace App {

// The launch type that leaves the stored partner name alone.
constexpr std::int32_t kLaunchTypeKeepingPartner = 4;

ITopManager::ITopManager() = default;
ITopManager::~ITopManager() = default;
TopManagerObserver::TopManagerObserver() = default;
TopManagerObserver::~TopManagerObserver() = default;
ILookAndFeelManager::~ILookAndFeelManager() = default;
ILookAndFeelObserver::~ILookAndFeelObserver() = default;
ISplash::~ISplash() = default;

struct Application::Impl : TopManagerObserver
{
    // Runs inside the Application constructor's initialiser list, after the QApplication base
    // exists and before the constructor body, so every component set in that body already reaches
    // this observer.
    Impl(Application* app, const NotNull<std::shared_ptr<ILifetimeManager>>& lifetime, bool useAppMutex)
        : application(app)
    {
        if (useAppMutex)
            appMutexLocker = std::make_unique<Util::AppMutexLocker>(APP_MUTEX_NAME);
        // Held as a raw pointer that Impl never deletes itself; the on-start callback hands it to
        // deleteLater, and a null pointer afterwards is how GetSplash, SetSplash and the
        // destructor tell that it is gone.
        splashController = new SplashController(application, lifetime, {});
        // Another running instance does not stop this one, nor a mutex that cannot be had (the
        // banner says why).
        if (appMutexLocker)
            appMutexLocker->TryLockAppMutex();
        application->RegisterEventHandler(this);
        // Registered after the controller's own callback, so the splash is hidden first.
        lifetime->addOnStartCallback([this] {
            if (splashController)
                splashController->deleteLater();
            // Clearing the pointer makes GetSplash return an empty pointer, turns SetSplash into a
            // no-op, and keeps the destructor from touching a controller already scheduled for
            // deletion.
            splashController = nullptr;
        });
    }

    ~Impl() override
    {
        // The controller outlives the context (the QApplication base deletes it); it must not
        // filter events then.
        if (splashController)
            application->removeEventFilter(splashController);
        // A destructor may not let an exception escape, so a failing unregistration is logged
        // rather than thrown.
        try {
            application->UnregisterEventHandler(this);
        } catch (const std::exception& error) {
            LOG(ERROR) << "Application shutdown: " << error.what();
        }
    }

    void OnComponentChanged(const std::shared_ptr<ICustomizationManager>& customization,
                            const std::shared_ptr<ICustomizationManager>&) override
    {
        // An empty customisation manager leaves whatever name, version and organisation were set
        // before.
        if (!customization) {
            LOG(ERROR) << "No customization manager: the application keeps its name and version";
            return;
        }
        QCoreApplication::setApplicationName(QString::fromStdString(customization->GetProductName()));
        QCoreApplication::setApplicationVersion(Util::GenerateApplicationVisibleVersion(customization->GetProductVersion()));
        QCoreApplication::setOrganizationName(QString::fromStdString(customization->GetOrganizationName()));

        // The banner is logged each time a customisation manager is set, so setting a second one
        // logs it twice.
        LOG(INFO) << "Application started from " << QCoreApplication::applicationFilePath().toStdString();
        LOG(INFO) << "Product Version: " << QCoreApplication::applicationVersion().toStdString();
        for (const std::string& line : BUILD_INFO_LINES)
            LOG(INFO) << line;
        if (FLAGS_v >= 1)
            LOG(INFO) << "Verbose logging enabled. Level=" << FLAGS_v;
        LOG(INFO) << Util::GetHardwareInfo();
        // Said before the log had its file.
        if (appMutexLocker && !appMutexLocker->Problem().empty())
            LOG(WARNING) << "No running-application mutex (" << appMutexLocker->Problem()
                         << "): other programs cannot tell that this one runs";
        // A non-empty text is logged as a warning; an empty one adds nothing to the banner.
        const std::string installerProblem = InstallerCheckProblem();
        if (!installerProblem.empty())
            LOG(WARNING) << "The installer's mutex could not be tried (" << installerProblem
                         << "): started without knowing whether the installer runs";
    }

    void OnComponentChanged(const std::shared_ptr<ILaunchTypeProcessor>& processor,
                            const std::shared_ptr<ILaunchTypeProcessor>&) override
    {
        if (!processor) {
            LOG(ERROR) << "No launch-type processor: the partner name stays as stored";
            return;
        }
        // For example, a processor reporting launch type 4 returns here, and the stored partner
        // name is left exactly as it was.
        if (static_cast<std::int32_t>(processor->getProductLaunchType()) == kLaunchTypeKeepingPartner)
            return;
        // The product settings and the customisation manager must be in the context before the
        // processor is set; nothing in this file retries once they arrive later.
        const std::shared_ptr<IProductSettingsManager> product = application->GetProductSettingsManager();
        const std::shared_ptr<ICustomizationManager> customization = application->GetCustomizationManager();
        if (!product || !customization) {
            LOG(ERROR) << "The partner name needs the product settings and the customization manager set first";
            return;
        }
        const std::string overrideKey = PARTNER_NAME_KEY + OVERRIDE_SUFFIX;
        std::string partner;
        // Traced: an override holding "X" gives partner "X"; an override that is present but empty
        // falls back to the customisation's partner name; no override at all also gives the
        // customisation's name. In both override cases the override key is removed.
        if (product->Contains(overrideKey)) {
            partner = product->GetString(overrideKey, "");
            if (partner.empty())
                partner = customization->GetPartnerName();
            // The override is used once.
            product->Remove(overrideKey);
        } else {
            partner = customization->GetPartnerName();
        }
        // Written on every pass that gets this far, even when the value is unchanged.
        product->SetString(PARTNER_NAME_KEY, partner);
    }

    // Non-owning back pointer to the Application that owns this Impl.
    Application* application;
    // Empty when the application was built with DISABLE_APP_MUTEX, which also suppresses the mutex
    // warning in the banner.
    std::unique_ptr<Util::AppMutexLocker> appMutexLocker;
    SplashController* splashController = nullptr;
};

Application::Application(int& argc, char** argv, const std::shared_ptr<ILifetimeManager>& lifetimeManager)
    : Application(argc, argv, lifetimeManager, true)
{
}

Application::Application(int& argc, char** argv, const std::shared_ptr<ILifetimeManager>& lifetimeManager,
                         DisableAppMutexT)
    : Application(argc, argv, lifetimeManager, false)
{
}

// Base classes are built before members, so QApplication exists when Impl creates the splash
// controller and registers with the application. An empty lifetime manager throws while the
// NotNull argument for Impl is being made, before the body runs.
Application::Application(int& argc, char** argv, const std::shared_ptr<ILifetimeManager>& lifetimeManager,
                         bool useAppMutex)
    : QApplication(argc, argv), m_impl(std::make_unique<Impl>(this, lifetimeManager, useAppMutex))
{
    // Set after Impl has registered, so this change passes through the observer like any later
    // one.
    Set<ILifetimeManager>(lifetimeManager);
    // Default gateway; SetExternalStimulusGateway can replace it at any time.
    SetExternalStimulusGateway(std::make_shared<ExternalStimulus::DirectCallGateway>());
    // Turns off combo-box animation for the whole process.
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
}

// The private part goes first (it unregisters and frees the mutex), then the context, then
// the QApplication base.
Application::~Application() = default;

std::shared_ptr<ICustomizationManager> Application::GetCustomizationManager() const
{
    return Get<ICustomizationManager>();
}

// Setting a manager runs Impl's customisation overload, which renames the application and logs the
// start banner.
void Application::SetCustomizationManager(const std::shared_ptr<ICustomizationManager>& manager)
{
    Set<ICustomizationManager>(manager);
}

std::shared_ptr<ILookAndFeelManager> Application::GetLookAndFeel() const { return Get<ILookAndFeelManager>(); }

void Application::SetLookAndFeel(const std::shared_ptr<ILookAndFeelManager>& manager) { Set<ILookAndFeelManager>(manager); }

std::shared_ptr<IApplicationSettingsManager> Application::GetSettingsManager() const
{
    return Get<IApplicationSettingsManager>();
}

std::shared_ptr<IProductSettingsManager> Application::GetProductSettingsManager() const
{
    return Get<IProductSettingsManager>();
}

std::shared_ptr<IMailSettingsManager> Application::GetMailSettingsManager() const { return Get<IMailSettingsManager>(); }

std::shared_ptr<IInstallerSettingsManager> Application::GetInstallerSettingsManager() const
{
    return Get<IInstallerSettingsManager>();
}

std::shared_ptr<ILaunchTypeProcessor> Application::GetLaunchTypeProcessor() const { return Get<ILaunchTypeProcessor>(); }

// Runs Impl's launch-type overload, so the product settings and the customisation manager should
// be set before this is called.
void Application::SetLaunchTypeProcessor(const std::shared_ptr<ILaunchTypeProcessor>& processor)
{
    Set<ILaunchTypeProcessor>(processor);
}

std::shared_ptr<ILinksManager> Application::GetLinksManager()
{
    if (std::shared_ptr<ILinksManager> links = Get<ILinksManager>())
        return links;
    // A border of 63 '#' characters, matching the width of the message line between the two
    // borders.
    const std::string border(63, '#');
    LOG(ERROR) << border;
    LOG(ERROR) << "### Deprecated. SetLinksManager before use GetLinksManager! ###";
    LOG(ERROR) << border;
    // Builds from seven context components, including the user-settings manager, which has no
    // named accessor here.
    Set<ILinksManager>(std::make_shared<LinksManager>(
        Get<ICustomizationManager>(), Get<ILookAndFeelManager>(), Get<IMailSettingsManager>(),
        Get<IProductSettingsManager>(), Get<IUserSettingsManager>(), Get<ILaunchTypeProcessor>(),
        Get<IInstallerSettingsManager>()));
    // Read back from the context after Set, so the caller gets the object the context now holds.
    return Get<ILinksManager>();
}

void Application::SetLinksManager(const std::shared_ptr<ILinksManager>& manager) { Set<ILinksManager>(manager); }

std::shared_ptr<ExternalStimulus::IGateway> Application::GetExternalStimulusGateway() const
{
    return Get<ExternalStimulus::IGateway>();
}

void Application::SetExternalStimulusGateway(const std::shared_ptr<ExternalStimulus::IGateway>& gateway)
{
    Set<ExternalStimulus::IGateway>(gateway);
}

std::shared_ptr<ISplash> Application::GetSplash() const
{
    return m_impl->splashController ? m_impl->splashController->GetSplash() : std::shared_ptr<ISplash>();
}

void Application::SetSplash(const std::shared_ptr<ISplash>& splash)
{
    if (m_impl->splashController)
        m_impl->splashController->SetSplash(splash);
}

QString Application::GetUrl(const URLKeys& key) { return GetLinksManager()->GetUrl(key); }

int Application::GetDaysPassed() const
{
    // Taken first and also used as the default for a missing first-start time, so an absent key
    // gives daysTo(now), which is 0.
    const QDateTime now = QDateTime::currentDateTime();
    const std::shared_ptr<IProductSettingsManager> product = GetProductSettingsManager();
    if (!product) {
        LOG(ERROR) << "Days since the first start: no product settings";
        return 0;
    }
    // The stored time is a 64-bit count of seconds; it is not cut to 32 bits. Qt turns it into
    // milliseconds without an overflow check, so a stored value beyond any real date is first
    // brought into a range that leaves room for that and for a time-zone offset.
    constexpr std::int64_t kFarthest = std::numeric_limits<std::int64_t>::max() / 2000;
    const std::int64_t first =
        std::clamp(product->GetInt64(DATE_OF_FIRST_START_KEY, now.toSecsSinceEpoch()), -kFarthest, kFarthest);
    // daysTo counts midnights passed in local time: a first start at 23:00 yesterday with now at
    // 01:00 gives 1.
    const qint64 days = QDateTime::fromSecsSinceEpoch(first).daysTo(now);
    // A clamped extreme of about 4.6e15 seconds is about 5.3e10 days, which is beyond int, so the
    // result is pinned to INT_MIN or INT_MAX.
    return static_cast<int>(std::clamp<qint64>(days, INT_MIN, INT_MAX));
}

} // namespace App
