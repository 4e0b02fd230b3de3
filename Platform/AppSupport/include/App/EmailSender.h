#pragma once

#include "AppSupportExport.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Networking {
class IHttpClient;
}

namespace App {

class ILinksGenerator;
class IMailSettingsManager;

// Sends the e-mail address the user registered (mail setting "UserEmail") to the product's
// collection link, over HTTPS only. Messages handed to the completion never contain the address.
class APP_SUPPORT_EXPORT EmailSender
{
public:
    using Completion = std::function<void(bool success, const std::string& message)>;

    // An empty HTTP client makes every send fail.
    EmailSender(std::shared_ptr<ILinksGenerator> links, std::shared_ptr<Networking::IHttpClient> httpClient,
                std::shared_ptr<IMailSettingsManager> mailSettings);
    // Once it has returned, no completion of this sender runs any more.
    ~EmailSender();
    EmailSender(const EmailSender&) = delete;
    EmailSender& operator=(const EmailSender&) = delete;

    // Starts one send with the extra form fields given; done is called at most once, maybe on
    // another thread, maybe before SendEmail returns.
    void SendEmail(const std::map<std::string, std::string>& parameters, const Completion& done);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace App
