#pragma once

#include "LinksManagerExport.h"

#include <QString>

namespace App {

// Opens an address for the user.
class LINKS_MANAGER_EXPORT ILinksOpener
{
public:
    virtual ~ILinksOpener();
    virtual void OpenUrl(const QString& url) = 0;
};

} // namespace App
