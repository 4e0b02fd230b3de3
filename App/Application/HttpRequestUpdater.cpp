/*
 * Supplies the product headers for outgoing HTTP requests. getRawHeaders reads three values afresh
 * from the user settings and customisation managers on every call. It drops any value that could
 * break a header line. updateQtRequest applies the rest to a Qt request. The factories take both
 * managers from a context; the NotNull wrappers refuse a missing one.
 */
#include "HttpRequestUpdater.h"

#include "Application.h"

#include "App/ICustomizationManager.h"
#include "App/IUserSettingsManager.h"

#include <QNetworkRequest>

#include <glog/logging.h>

namespace App {

namespace {

// One shared constant, so the comparison in updateQtRequest matches the map key exactly.
const std::string kUserAgent = "User-Agent";

// A line break would end the header and start another one of the value's choosing.
bool IsSafeHeaderValue(const std::string& value)
{
    // The explicit length of 3 keeps the NUL; built from the literal alone, the string would stop
    // before it and hold only CR and LF.
    static const std::string forbidden("\r\n\0", 3);
    return value.find_first_of(forbidden) == std::string::npos;
}

} // namespace

IHttpRequestUpdater::~IHttpRequestUpdater() = default;

struct HttpRequestUpdater::Impl
{
    NotNull<std::shared_ptr<ICustomizationManager>> customization;
    NotNull<std::shared_ptr<IUserSettingsManager>> userSettings;
};

HttpRequestUpdater::HttpRequestUpdater(const NotNull<std::shared_ptr<ICustomizationManager>>& customization,
                                       const NotNull<std::shared_ptr<IUserSettingsManager>>& userSettings)
    : m_impl(new Impl{customization, userSettings})
{
}

HttpRequestUpdater::~HttpRequestUpdater() = default;

std::map<std::string, std::string> HttpRequestUpdater::getRawHeaders() const
{
    // A std::map iterates in name order, so "User-Agent" comes after the two product headers.
    const std::map<std::string, std::string> candidates = {
        {"Tarsel-Os", "win"},
        {"Tarsel-Webuid", m_impl->userSettings->GetString("WEBUID", "UNDEFINED")},
        {kUserAgent, m_impl->customization->GetUserAgent().second},
    };
    std::map<std::string, std::string> headers;
    for (const auto& [name, value] : candidates) {
        if (IsSafeHeaderValue(value))
            headers.emplace(name, value);
        else
            LOG(ERROR) << "Header " << name << " left out: its value holds a line break or NUL";
    }
    return headers;
}

void HttpRequestUpdater::updateQtRequest(QNetworkRequest& request) const
{
    for (const auto& [name, value] : getRawHeaders()) {
        // The user agent goes through Qt's known-header setter; every other name is set as a raw
        // header.
        if (name == kUserAgent)
            request.setHeader(QNetworkRequest::UserAgentHeader, QVariant(QString::fromStdString(value)));
        else
            request.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
    }
}

std::shared_ptr<IHttpRequestUpdater> createDefaultUpdater(const ITopManager& context)
{
    // Constructing NotNull from an empty pointer throws, so a missing manager stops the factory
    // here.
    const NotNull<std::shared_ptr<IUserSettingsManager>> userSettings(context.Get<IUserSettingsManager>());
    const NotNull<std::shared_ptr<ICustomizationManager>> customization(context.Get<ICustomizationManager>());
    return std::make_shared<HttpRequestUpdater>(customization, userSettings);
}

std::shared_ptr<IHttpRequestUpdater> createDefaultUpdater()
{
    // The running application object serves as the context.
    return createDefaultUpdater(*static_cast<Application*>(QCoreApplication::instance()));
}

} // namespace App
