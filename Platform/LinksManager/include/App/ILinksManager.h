#pragma once

#include "App/ILinksGenerator.h"
#include "App/ILinksOpener.h"

namespace App {

// The links component of the application context: resolves and opens the product's links.
class LINKS_MANAGER_EXPORT ILinksManager : public virtual ILinksGenerator, public virtual ILinksOpener
{
public:
    ~ILinksManager() override;
};

} // namespace App
