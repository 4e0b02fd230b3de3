#pragma once

#include "NetworkingExport.h"

#include <functional>
#include <map>
#include <string>

namespace Networking {

// The HTTP client of the networking library, a component of the application context.
class NETWORKING_EXPORT IHttpClient
{
public:
    // The status of the answer (0 when none came) and, on failure, a reason for the log.
    using Completion = std::function<void(int status, const std::string& error)>;

    virtual ~IHttpClient();

    // Posts the fields URL-encoded to url and calls done once, on any thread, when the request
    // has ended. The fields are never logged: they may hold personal values.
    virtual void PostForm(const std::string& url, const std::map<std::string, std::string>& fields,
                          Completion done) = 0;
};

} // namespace Networking
