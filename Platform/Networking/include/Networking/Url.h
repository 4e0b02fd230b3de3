#pragma once

#include "NetworkingExport.h"

#include <QUrl>

#include <string>

namespace Networking {

// A web address, parsed strictly from its text.
class NETWORKING_EXPORT Url
{
public:
    Url() = default;
    explicit Url(const std::string& text);

    // False for an empty text and for one that is not a well-formed address.
    bool isValid() const;
    // The address's normalised text, UTF-8.
    std::string toString() const;
    // The path part, decoded, UTF-8 ("" when there is none).
    std::string path() const;

private:
    QUrl m_url;
};

} // namespace Networking
