#pragma once

#include "Networking/IHttpClient.h"

#include <map>
#include <memory>
#include <string>

template <class T>
class NotNull;

namespace Networking {

// Orders header names as HTTP compares them: ASCII letters without case.
struct NETWORKING_EXPORT CaseInsensitiveCompare
{
    bool operator()(const std::string& a, const std::string& b) const;
};

using Headers = std::map<std::string, std::string, CaseInsensitiveCompare>;

// A client that decorates another one; adapters stack, the outermost acting first.
class NETWORKING_EXPORT HttpClientAdapter : public IHttpClient
{
public:
    explicit HttpClientAdapter(const NotNull<std::shared_ptr<IHttpClient>>& inner);
    ~HttpClientAdapter() override;
    const std::shared_ptr<IHttpClient>& Inner() const;
    // Passes the request on to the inner client.
    void PostForm(const std::string& url, const std::map<std::string, std::string>& fields,
                  Completion done) override;

private:
    std::shared_ptr<IHttpClient> m_inner;
};

// The layer that routes requests through the proxy the system names for each address.
class NETWORKING_EXPORT SystemProxyAdapter : public HttpClientAdapter
{
public:
    using HttpClientAdapter::HttpClientAdapter;
    ~SystemProxyAdapter() override;
};

// The layer that adds its headers to every request.
class NETWORKING_EXPORT HeaderAdapter : public HttpClientAdapter
{
public:
    HeaderAdapter(const NotNull<std::shared_ptr<IHttpClient>>& inner, Headers headers);
    ~HeaderAdapter() override;
    const Headers& GetHeaders() const;

private:
    Headers m_headers;
};

// The plain client of the given type (0, the only one); the adapters below wrap a client.
// Note: nothing in the program sends through these clients yet, so this stand-in keeps the
// chain and its settings but has no transfer of its own.
NETWORKING_EXPORT std::unique_ptr<IHttpClient> createHttpClient(int type);
NETWORKING_EXPORT std::unique_ptr<IHttpClient> addSystemProxyAdapter(const NotNull<std::shared_ptr<IHttpClient>>& client);
NETWORKING_EXPORT std::unique_ptr<IHttpClient> addAdapterWithHeader(const NotNull<std::shared_ptr<IHttpClient>>& client,
                                                                    const Headers& headers);

} // namespace Networking
