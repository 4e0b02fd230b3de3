#pragma once

#include "ApplicationExport.h"

namespace App {

// The look-and-feel manager (themes, locales, the style sheet), as a component of the
// application context.
class APPLICATION_EXPORT ILookAndFeelManager
{
public:
    virtual ~ILookAndFeelManager();
};

} // namespace App
