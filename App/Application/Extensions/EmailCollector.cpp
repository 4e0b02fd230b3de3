/*
 * Decides from the launch type, the customisation and the mail settings whether to collect an
 * e-mail address. It then shows the dialog at once or through an action proposed to the gateway,
 * and after a confirmed dialog it starts an asynchronous send. The gateway's action reaches the
 * collector only through a weak pointer to a pointer box owned by Impl, so the action does nothing
 * once the collector is gone. Each send gets its own completion, shared by Impl and the sender's
 * callback.
 */
#include "Extensions/EmailCollector.h"

#include "NotNull.h"

#include "App/EmailDialogCreator.h"
#include "App/EmailSender.h"
#include "App/ICustomizationManager.h"
#include "App/ILaunchTypeProcessor.h"
#include "App/ILinksManager.h"
#include "App/IMailSettingsManager.h"
#include "ExternalStimulus/IGateway.h"
#include "Networking/IHttpClient.h"
#include "Util/SpontaneousDialog.h"

#include <glog/logging.h>

#include <future>
#include <mutex>

namespace App {

namespace {

// Compared with the launch type cast to a 32-bit integer.
constexpr std::int32_t kInstallerLaunch = 1;
const char* const kActionName = "EMAIL_DIALOG";

// Only the exact text "1" counts, so an absent key reads as "" and therefore as unset.
bool IsSet(const ISettingsManager& settings, const std::string& key) { return settings.GetString(key, "") == "1"; }

} // namespace

struct EmailCollector::Impl
{
    // The end of one send; the sender may report it from any thread, but only once counts.
    struct SendCompletion
    {
        std::promise<void> promise;
        std::once_flag once;

        // call_once keeps a second report from setting the promise twice, which would throw
        // std::future_error.
        void Fulfil()
        {
            std::call_once(once, [this] { promise.set_value(); });
        }
    };

    Impl(const std::shared_ptr<ICustomizationManager>& customization, const std::shared_ptr<ILinksManager>& links,
         const std::shared_ptr<IMailSettingsManager>& mailSettings,
         const std::shared_ptr<ILaunchTypeProcessor>& launchType,
         const std::shared_ptr<ExternalStimulus::IGateway>& gateway,
         const std::shared_ptr<Networking::IHttpClient>& httpClient)
        : customization(customization), links(links), mailSettings(mailSettings), launchType(launchType),
          gateway(gateway), sender(std::make_unique<EmailSender>(links, httpClient, mailSettings))
    {
    }

    // The sender goes first: after that no completion can come.
    ~Impl() { sender.reset(); }

    NotNull<std::shared_ptr<ICustomizationManager>> customization;
    NotNull<std::shared_ptr<ILinksManager>> links;
    NotNull<std::shared_ptr<IMailSettingsManager>> mailSettings;
    NotNull<std::shared_ptr<ILaunchTypeProcessor>> launchType;
    std::shared_ptr<ExternalStimulus::IGateway> gateway;
    std::unique_ptr<EmailSender> sender;
    std::shared_ptr<SendCompletion> completion = std::make_shared<SendCompletion>();
    // Actions handed to the gateway hold it weakly: they may outlive the collector.
    std::shared_ptr<const EmailCollector*> self;
};

EmailCollector::EmailCollector(const std::shared_ptr<ICustomizationManager>& customization,
                               const std::shared_ptr<ILinksManager>& links,
                               const std::shared_ptr<IMailSettingsManager>& mailSettings,
                               const std::shared_ptr<ILaunchTypeProcessor>& launchType,
                               const std::shared_ptr<ExternalStimulus::IGateway>& gateway,
                               const std::shared_ptr<Networking::IHttpClient>& httpClient)
    : m_impl(std::make_unique<Impl>(customization, links, mailSettings, launchType, gateway, httpClient))
{
    // Set in the body once m_impl exists. It is released together with Impl, which makes every
    // weak copy expire.
    m_impl->self = std::make_shared<const EmailCollector*>(this);
}

EmailCollector::~EmailCollector() = default;

void EmailCollector::onStart()
{
    if (!needCollectEmail())
        return;
    if (!m_impl->gateway) {
        showEmailDialog();
        return;
    }
    // The action captures only a weak copy, so a gateway that keeps the action does not keep the
    // box alive.
    const std::weak_ptr<const EmailCollector*> self = m_impl->self;
    m_impl->gateway->ProposeAction({kActionName, [self] {
                                        if (const auto collector = self.lock())
                                            (*collector)->showEmailDialog();
                                    }});
}

bool EmailCollector::needCollectEmail() const
{
    const bool installerLaunch =
        static_cast<std::int32_t>(m_impl->launchType->getProductLaunchType()) == kInstallerLaunch;
    const bool wanted = m_impl->customization->RegisterEmailOnFirstStart();
    const bool registered = IsSet(*m_impl->mailSettings, "IsRegUser");
    return installerLaunch && wanted && !registered;
}

bool EmailCollector::needSendEmail() const { return IsSet(*m_impl->mailSettings, "isConfirmed"); }

void EmailCollector::showEmailDialog() const
{
    // The gateway may run the action long after onStart, when "IsRegUser" may already be "1", so
    // the condition is checked again.
    if (!needCollectEmail())
        return;
    EmailDialogCreator creator;
    // The casts hand Create the shared pointers held inside the NotNull members.
    std::unique_ptr<AbstractEmailDialog> dialog =
        creator.Create(static_cast<const std::shared_ptr<IMailSettingsManager>&>(m_impl->mailSettings),
                       static_cast<const std::shared_ptr<ILinksManager>&>(m_impl->links),
                       Util::SpontaneousDialog::GetMainWindow());
    if (!dialog) {
        LOG(ERROR) << "Failed to create Email Dialog Impl";
        return;
    }
    dialog->Run();
    // "isConfirmed" is read only after Run returns, so what the dialog stored decides whether a
    // send starts.
    if (needSendEmail())
        sendUserEmail();
}

void EmailCollector::sendUserEmail() const
{
    // Each send gets a fresh completion. The callback holds its own reference to it, so that
    // reference stays valid when a later send replaces m_impl->completion.
    const auto completion = std::make_shared<Impl::SendCompletion>();
    m_impl->completion = completion;
    m_impl->sender->SendEmail({}, [completion](bool success, const std::string& message) {
        if (!success)
            LOG(ERROR) << message;
        completion->Fulfil();
    });
}

} // namespace App
