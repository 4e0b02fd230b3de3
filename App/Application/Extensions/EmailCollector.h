#pragma once

#include "Extensions/Extension.h"

#include <memory>

namespace ExternalStimulus {
class IGateway;
}
namespace Networking {
class IHttpClient;
}

namespace App {

class ICustomizationManager;
class ILaunchTypeProcessor;
class ILinksManager;
class IMailSettingsManager;

// Offers the user, once the application has started, a dialog in which to register an e-mail
// address, and has a confirmed address sent. The dialog is due when the product was launched
// by its installer (launch type 1), the customisation asks for it and the mail setting
// "IsRegUser" is not "1". The address itself is never logged.
//
// GUI thread; only the sender's completion may come on another thread.
class APPLICATION_EXPORT EmailCollector : public Extension
{
public:
    // Throws std::logic_error "NotNull can not initialized by null" when the customisation,
    // links, mail settings or launch type is empty; the gateway and the HTTP client may be.
    EmailCollector(const std::shared_ptr<ICustomizationManager>& customization,
                   const std::shared_ptr<ILinksManager>& links,
                   const std::shared_ptr<IMailSettingsManager>& mailSettings,
                   const std::shared_ptr<ILaunchTypeProcessor>& launchType,
                   const std::shared_ptr<ExternalStimulus::IGateway>& gateway,
                   const std::shared_ptr<Networking::IHttpClient>& httpClient);
    // No completion of a send reaches the collector afterwards; a proposed action still
    // waiting in the gateway then does nothing.
    ~EmailCollector() override;

    // Proposes "EMAIL_DIALOG" to the gateway (or shows the dialog at once without one) when due.
    void onStart() override;
    bool needCollectEmail() const;
    // Whether the user confirmed the address ("isConfirmed" is "1").
    bool needSendEmail() const;
    // Shows the dialog when it is still due, and sends a confirmed address afterwards.
    void showEmailDialog() const;
    // Starts one send; a failure is logged with the sender's message.
    void sendUserEmail() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace App
