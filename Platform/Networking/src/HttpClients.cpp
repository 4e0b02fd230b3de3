#include "Networking/HttpClients.h"

#include "NotNull.h"

#include <algorithm>

namespace Networking {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

class PlainClient : public IHttpClient
{
};

} // namespace

bool CaseInsensitiveCompare::operator()(const std::string& a, const std::string& b) const
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Lower(x) < Lower(y); });
}

HttpClientAdapter::HttpClientAdapter(const NotNull<std::shared_ptr<IHttpClient>>& inner) : m_inner(inner) {}
HttpClientAdapter::~HttpClientAdapter() = default;
const std::shared_ptr<IHttpClient>& HttpClientAdapter::Inner() const { return m_inner; }

SystemProxyAdapter::~SystemProxyAdapter() = default;

HeaderAdapter::HeaderAdapter(const NotNull<std::shared_ptr<IHttpClient>>& inner, Headers headers)
    : HttpClientAdapter(inner), m_headers(std::move(headers))
{
}
HeaderAdapter::~HeaderAdapter() = default;
const Headers& HeaderAdapter::GetHeaders() const { return m_headers; }

std::unique_ptr<IHttpClient> createHttpClient(int) { return std::make_unique<PlainClient>(); }

std::unique_ptr<IHttpClient> addSystemProxyAdapter(const NotNull<std::shared_ptr<IHttpClient>>& client)
{
    return std::make_unique<SystemProxyAdapter>(client);
}

std::unique_ptr<IHttpClient> addAdapterWithHeader(const NotNull<std::shared_ptr<IHttpClient>>& client,
                                                  const Headers& headers)
{
    return std::make_unique<HeaderAdapter>(client, headers);
}

} // namespace Networking
