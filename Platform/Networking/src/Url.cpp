/*
 * Wraps a QUrl parsed in strict mode.
 */
#include "Networking/Url.h"

namespace Networking {

Url::Url(const std::string& text)
    : m_url(QString::fromStdString(text), QUrl::StrictMode)
{
}

bool Url::isValid() const
{
    // A scheme is also required, so a relative text such as "a/b" is invalid.
    return m_url.isValid() && !m_url.isEmpty() && !m_url.scheme().isEmpty();
}

std::string Url::toString() const
{
    return m_url.toString().toStdString();
}

std::string Url::path() const
{
    return m_url.path().toStdString();
}

} // namespace Networking
