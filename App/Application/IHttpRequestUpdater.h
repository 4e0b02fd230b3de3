#pragma once

#include "ApplicationExport.h"

#include <map>
#include <memory>
#include <string>

class QNetworkRequest;

namespace App {

class ITopManager;

// The product headers of the application's own HTTP requests.
class APPLICATION_EXPORT IHttpRequestUpdater
{
public:
    // Sets the headers on request, replacing those of the same names.
    virtual void updateQtRequest(QNetworkRequest& request) const = 0;
    // Header name to value, read afresh at every call.
    virtual std::map<std::string, std::string> getRawHeaders() const = 0;
    virtual ~IHttpRequestUpdater();
};

// An updater over the customisation and user settings managers of context. Throws
// std::logic_error "NotNull can not initialized by null" when either is missing.
APPLICATION_EXPORT std::shared_ptr<IHttpRequestUpdater> createDefaultUpdater(const ITopManager& context);
// The same over the running application object.
APPLICATION_EXPORT std::shared_ptr<IHttpRequestUpdater> createDefaultUpdater();

} // namespace App
