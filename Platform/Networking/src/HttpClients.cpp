/*
 * Builds HTTP clients and wraps them. createHttpClient returns a client that fails each request at
 * once with status 0. addSystemProxyAdapter and addAdapterWithHeader wrap a shared client in an
 * adapter that holds it. HttpClientAdapter::PostForm passes each request to that inner client
 * unchanged, and HeaderAdapter also keeps a header set that GetHeaders returns.
 * CaseInsensitiveCompare orders strings by their ASCII-lowercased characters.
 */
#include "Networking/HttpClients.h"

#include "NotNull.h"

#include <algorithm>
#include <utility>

namespace Networking {

namespace {

// Only ASCII 'A' to 'Z' change ('Q' becomes 'q'); any other byte, including each byte of a UTF-8
// letter, is compared as it is.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

class PlainClient : public IHttpClient
{
public:
    // Nothing is sent: the request fails at once, with no status.
    void PostForm(const std::string&, const std::map<std::string, std::string>&, Completion done) override
    {
        // An empty std::function would throw bad_function_call if called, so a missing callback is
        // skipped.
        if (done)
            done(0, "this client has no transfer of its own");
    }
};

} // namespace

bool CaseInsensitiveCompare::operator()(const std::string& a, const std::string& b) const
{
    // Keys that differ only in case compare as equivalent, so a map using this comparator keeps
    // only one of "Accept" and "ACCEPT".
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Lower(x) < Lower(y); });
}

HttpClientAdapter::HttpClientAdapter(const NotNull<std::shared_ptr<IHttpClient>>& inner) : m_inner(inner) {}
HttpClientAdapter::~HttpClientAdapter() = default;
const std::shared_ptr<IHttpClient>& HttpClientAdapter::Inner() const { return m_inner; }
void HttpClientAdapter::PostForm(const std::string& url, const std::map<std::string, std::string>& fields,
                                 Completion done)
{
    // done is moved, so the inner client gets the only copy of the callback and decides when it
    // runs.
    m_inner->PostForm(url, fields, std::move(done));
}

SystemProxyAdapter::~SystemProxyAdapter() = default;

HeaderAdapter::HeaderAdapter(const NotNull<std::shared_ptr<IHttpClient>>& inner, Headers headers)
    : HttpClientAdapter(inner), m_headers(std::move(headers))
{
}
HeaderAdapter::~HeaderAdapter() = default;
const Headers& HeaderAdapter::GetHeaders() const { return m_headers; }

// The int argument is ignored.
std::unique_ptr<IHttpClient> createHttpClient(int) { return std::make_unique<PlainClient>(); }

std::unique_ptr<IHttpClient> addSystemProxyAdapter(const NotNull<std::shared_ptr<IHttpClient>>& client)
{
    return std::make_unique<SystemProxyAdapter>(client);
}

std::unique_ptr<IHttpClient> addAdapterWithHeader(const NotNull<std::shared_ptr<IHttpClient>>& client,
                                                  const Headers& headers)
{
    // The header set is copied into the adapter.
    return std::make_unique<HeaderAdapter>(client, headers);
}

} // namespace Networking
