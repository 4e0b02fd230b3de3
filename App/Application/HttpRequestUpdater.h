#pragma once

#include "IHttpRequestUpdater.h"
#include "NotNull.h"

namespace App {

class ICustomizationManager;
class IUserSettingsManager;

// The headers "Tarsel-Os" ("win", the platform word the servers know), "Tarsel-Webuid" (user
// setting "WEBUID", default "UNDEFINED") and "User-Agent" (the customisation's full user
// agent). A value holding CR, LF or NUL is refused: getRawHeaders leaves that header out, and
// updateQtRequest does not set it. Values are never logged.
class APPLICATION_EXPORT HttpRequestUpdater : public IHttpRequestUpdater
{
public:
    HttpRequestUpdater(const NotNull<std::shared_ptr<ICustomizationManager>>& customization,
                       const NotNull<std::shared_ptr<IUserSettingsManager>>& userSettings);
    ~HttpRequestUpdater() override;

    void updateQtRequest(QNetworkRequest& request) const override;
    std::map<std::string, std::string> getRawHeaders() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace App
