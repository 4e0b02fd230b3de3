/*
 * Posts the stored e-mail address as a form to the COLLECT_EMAIL_URL link and reports the outcome
 * through an optional completion. SendEmail checks its three components, the stored address and
 * the link before anything is sent, and reports each failure at once through done. The HTTP
 * completion runs later and shares a SendGuard with the sender. The destructor uses that guard to
 * wait for a completion in progress and to stop later ones from calling done.
 */
#include "App/EmailSender.h"

#include "App/ILinksGenerator.h"
#include "App/IMailSettingsManager.h"
#include "GlobalConstants.h"
#include "Networking/IHttpClient.h"

#include <QUrl>

#include <mutex>

namespace App {

namespace {

const std::string kAddressKey = "UserEmail";

// The address must never reach a log through an error text (a server may echo it).
std::string WithoutAddress(std::string text, const std::string& address)
{
    // An empty address would match at every position, so the text is returned as it is.
    if (address.empty())
        return text;
    for (std::size_t at = text.find(address); at != std::string::npos; at = text.find(address, at))
        text.replace(at, address.size(), "<address>");
    return text;
}

} // namespace

// What a completion still running may touch; the sender's destructor cuts it off under the lock.
struct SendGuard
{
    std::mutex mutex;
    bool alive = true;
};

struct EmailSender::Impl
{
    std::shared_ptr<ILinksGenerator> links;
    std::shared_ptr<Networking::IHttpClient> httpClient;
    std::shared_ptr<IMailSettingsManager> mailSettings;
    // Held by the sender and by every completion it hands out, so the guard outlives whichever of
    // them goes last.
    std::shared_ptr<SendGuard> guard = std::make_shared<SendGuard>();
};

EmailSender::EmailSender(std::shared_ptr<ILinksGenerator> links, std::shared_ptr<Networking::IHttpClient> httpClient,
                         std::shared_ptr<IMailSettingsManager> mailSettings)
    : m_impl(new Impl{std::move(links), std::move(httpClient), std::move(mailSettings)})
{
}

EmailSender::~EmailSender()
{
    // Waits for a completion under way, then keeps every later one out.
    const std::lock_guard<std::mutex> lock(m_impl->guard->mutex);
    m_impl->guard->alive = false;
}

void EmailSender::SendEmail(const std::map<std::string, std::string>& parameters, const Completion& done)
{
    const auto fail = [&done](const std::string& message) {
        if (done)
            done(false, message);
    };
    if (!m_impl->httpClient || !m_impl->links || !m_impl->mailSettings)
        return fail("The e-mail sender lacks a component");
    const std::string address = m_impl->mailSettings->GetString(kAddressKey, "");
    if (address.empty())
        return fail("No e-mail address to send");
    const QUrl url(m_impl->links->GetUrl(URLKeys::COLLECT_EMAIL_URL), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        return fail("The e-mail collection link is missing or not secure");

    std::map<std::string, std::string> fields = parameters;
    // Set after the copy, so the stored address replaces any "email" field the caller passed.
    fields["email"] = address;
    m_impl->httpClient->PostForm(
        url.toString(QUrl::FullyEncoded).toStdString(), fields,
        [guard = m_impl->guard, done, address](int status, const std::string& error) {
            const std::lock_guard<std::mutex> lock(guard->mutex);
            if (!guard->alive)
                return;
            // Status 204 with no error text counts as success; 200 with an error text does not,
            // and neither does 404.
            const bool success = error.empty() && status >= 200 && status < 300;
            if (!done)
                return;
            if (success)
                done(true, {});
            else
                done(false, "Sending the e-mail address failed (status " + std::to_string(status) +
                                "): " + WithoutAddress(error, address));
        });
}

} // namespace App
