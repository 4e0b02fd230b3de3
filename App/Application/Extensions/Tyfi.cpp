/*
 * Decides whether a post-install page is due and opens it once a window of the application is
 * showing. onStart checks the decision, starts an OpenWindowWaiter and connects its Finished
 * signal, queued, to a handler. That handler either opens the page at once or, with a gateway,
 * proposes an action whose callback opens it. The decision is taken again when the page is about
 * to open. Impl holds the components, the waiter and the state that keeps late notifications and
 * late gateway callbacks away from a replaced waiter or a destroyed Impl.
 */
#include "Extensions/Tyfi.h"

#include "Extensions/OpenWindowWaiter.h"
#include "GlobalConstants.h"
#include "NotNull.h"

#include "App/ICustomizationManager.h"
#include "App/IInstallerSettingsManager.h"
#include "App/ILaunchTypeProcessor.h"
#include "App/ILinksManager.h"
#include "App/IProductSettingsManager.h"
#include "ExternalStimulus/IGateway.h"

#include <QObject>

#include <algorithm>

namespace App {

namespace {

constexpr std::int32_t kInstallerLaunch = 1;
constexpr std::int32_t kLaunchWithoutPage = 4;
const char* const kActionName = "THANK_FOR_INSTALL";
const char* const kThankYouKind = "thankyou";

// Gives the launch type as an integer, so it compares directly with kInstallerLaunch and
// kLaunchWithoutPage.
std::int32_t LaunchTypeOf(const ILaunchTypeProcessor& processor)
{
    return static_cast<std::int32_t>(processor.getProductLaunchType());
}

// Accepts ASCII letters and digits only; unlike std::isalnum, the result does not depend on the
// locale or on the sign of char.
bool IsCodeCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The distribution code of an installer named like "AppSetupC1a2B.exe": the one after the last
// "Setup" that is followed by a code. Read by hand: a backtracking matcher runs out of stack on
// a long name.
std::string DistributionCode(const std::string& installerName)
{
    static const std::string kSetup = "Setup";
    static const std::string kFirstLetters = "COYSFIUE";
    constexpr std::size_t kLength = 5;
    // Note: a name with a line break has never had a code.
    if (installerName.find_first_of("\r\n") != std::string::npos)
        return {};
    // Visits the occurrences of kSetup from last to first; each step searches again from at - 1,
    // and the loop stops at 0 because at - 1 would wrap around.
    for (std::size_t at = installerName.rfind(kSetup); at != std::string::npos;
         at = at == 0 ? std::string::npos : installerName.rfind(kSetup, at - 1)) {
        const std::size_t code = at + kSetup.size();
        // The subtraction cannot wrap because the match lies inside the name. Example:
        // "AppSetupC1a2B.exe" has Setup at 3, so code is 8 with 9 characters left; 'C' is in
        // kFirstLetters and "1a2B" are code characters, giving "C1a2B".
        if (installerName.size() - code < kLength || kFirstLetters.find(installerName[code]) == std::string::npos)
            continue;
        if (std::all_of(installerName.begin() + code + 1, installerName.begin() + code + kLength, IsCodeCharacter))
            return installerName.substr(code, kLength);
    }
    return {};
}

} // namespace

struct Tyfi::Impl
{
    Impl(const std::shared_ptr<ICustomizationManager>& customization, const std::shared_ptr<ILinksManager>& links,
         const std::shared_ptr<IInstallerSettingsManager>& installerSettings,
         const std::shared_ptr<IProductSettingsManager>& productSettings,
         const std::shared_ptr<ILaunchTypeProcessor>& launchType,
         const std::shared_ptr<ExternalStimulus::IGateway>& gateway)
        : customization(customization), links(links), installerSettings(installerSettings),
          productSettings(productSettings), launchType(launchType), gateway(gateway)
    {
    }

    bool needOpen() const
    {
        if (customNeedOpenChecker)
            return customNeedOpenChecker();
        const bool pageLaunch = LaunchTypeOf(*launchType) != kLaunchWithoutPage;
        const bool pageNamed = !customization->GetUrlOnFirstStart().empty();
        const bool noBundle = productSettings->GetString("BUNDLE_NAME", "").empty();
        // Example: launch type 1, a first-start URL of "thankyou" and no BUNDLE_NAME gives true; a
        // non-empty BUNDLE_NAME alone makes it false.
        return pageLaunch && pageNamed && noBundle;
    }

    void openPage() const
    {
        if (!needOpen())
            return;
        QString address;
        // Any first-start kind but "thankyou" leaves the address empty, and so does a links
        // manager with no URL for the key; in both cases nothing opens.
        if (customization->GetUrlOnFirstStart() == kThankYouKind) {
            address = links->GetUrl(LaunchTypeOf(*launchType) == kInstallerLaunch ? URLKeys::THANK_FOR_INSTALL_URL
                                                                                  : URLKeys::THANK_FOR_REINSTALL_URL);
        }
        if (address.isEmpty())
            return;
        // The code is appended verbatim, for example "...&did=C1a2B"; a name without a code leaves
        // the address unchanged.
        const std::string code = DistributionCode(installerSettings->GetString("InstallerName", ""));
        if (!code.empty())
            address += QStringLiteral("&did=") + QString::fromStdString(code);
        links->OpenUrl(address);
    }

    void onWaitingFinished()
    {
        if (!gateway) {
            openPage();
            return;
        }
        // The callback holds only a weak copy of self: once Impl and with it self are destroyed,
        // lock fails and the callback does nothing.
        const std::weak_ptr<const Impl*> weakSelf = self;
        gateway->ProposeAction({kActionName, [weakSelf] {
                                    if (const auto impl = weakSelf.lock())
                                        (*impl)->openPage();
                                }});
    }

    NotNull<std::shared_ptr<ICustomizationManager>> customization;
    NotNull<std::shared_ptr<ILinksManager>> links;
    NotNull<std::shared_ptr<IInstallerSettingsManager>> installerSettings;
    NotNull<std::shared_ptr<IProductSettingsManager>> productSettings;
    NotNull<std::shared_ptr<ILaunchTypeProcessor>> launchType;
    std::shared_ptr<ExternalStimulus::IGateway> gateway;
    std::function<bool()> customNeedOpenChecker;
    // Actions handed to the gateway hold it weakly: they may outlive the extension.
    std::shared_ptr<const Impl*> self = std::make_shared<const Impl*>(this);
    // Receives the waiter's end on the GUI thread; destroyed after the waiter, it takes a
    // notification still queued with it.
    QObject finishedContext;
    std::unique_ptr<OpenWindowWaiter> waiter;
    // Tells the current waiter's end from that of a waiter it replaced.
    unsigned waiterNumber = 0;
};

Tyfi::Tyfi(const std::shared_ptr<ICustomizationManager>& customization, const std::shared_ptr<ILinksManager>& links,
           const std::shared_ptr<IInstallerSettingsManager>& installerSettings,
           const std::shared_ptr<IProductSettingsManager>& productSettings,
           const std::shared_ptr<ILaunchTypeProcessor>& launchType,
           const std::shared_ptr<ExternalStimulus::IGateway>& gateway)
    : m_impl(std::make_unique<Impl>(customization, links, installerSettings, productSettings, launchType, gateway))
{
}

// Defaulted here, where Impl is a complete type, as the deleter of std::unique_ptr requires.
Tyfi::~Tyfi() = default;

void Tyfi::onStart()
{
    if (!m_impl->needOpen())
        return;
    m_impl->waiter = std::make_unique<OpenWindowWaiter>();
    Impl* impl = m_impl.get();
    // A Finished notification already queued by an earlier waiter carries an older number and is
    // dropped by the check in the lambda.
    const unsigned number = ++impl->waiterNumber;
    QObject::connect(
        m_impl->waiter.get(), &OpenWindowWaiter::Finished, &m_impl->finishedContext,
        [impl, number] {
            if (number == impl->waiterNumber)
                impl->onWaitingFinished();
        },
        Qt::QueuedConnection);
    // Called only after the connection exists, so a Finished emitted from within Start is still
    // delivered.
    m_impl->waiter->Start();
}

void Tyfi::setCustomNeedOpenChecker(const std::function<bool()>& checker) { m_impl->customNeedOpenChecker = checker; }

} // namespace App
