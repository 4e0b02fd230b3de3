#pragma once

#include "ApplicationExport.h"
#include "ContextInterfaces.h"
#include "IApplicationContext.h"

namespace App {

// The application context of this system, over its thirteen shared managers.
class APPLICATION_EXPORT ITopManager : public OverTopManagerInterfaces<IApplicationContext>
{
public:
    ITopManager();
    ~ITopManager() override;
};

} // namespace App
