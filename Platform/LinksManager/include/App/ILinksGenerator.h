#pragma once

#include "LinksManagerExport.h"

#include <QString>

#include <cstdint>

namespace App {

enum class URLKeys : std::int32_t;

// Turns a link identifier into its address.
class LINKS_MANAGER_EXPORT ILinksGenerator
{
public:
    virtual ~ILinksGenerator();
    // The address of the link, empty when it has none.
    virtual QString GetUrl(URLKeys key) const = 0;
};

} // namespace App
