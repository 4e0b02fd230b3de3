#pragma once

#include "NetworkingExport.h"

namespace Networking {

// The HTTP client of the networking library, as far as the application context knows it: a
// component type. Its operations belong to the code that uses them.
class NETWORKING_EXPORT IHttpClient
{
public:
    virtual ~IHttpClient();
};

} // namespace Networking
