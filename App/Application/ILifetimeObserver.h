#pragma once

#include "ApplicationExport.h"

#include <functional>

namespace App {

// Hears about the start and the quit of the application (see ILifetimeManager).
class APPLICATION_EXPORT ILifetimeObserver
{
public:
    virtual ~ILifetimeObserver();
    // Once per run, when the lifetime manager starts.
    virtual void onStart() = 0;
    // A quit is asked for; calling veto (during this call only) keeps the application running.
    virtual void onQuitRequest(const std::function<void()>& veto) = 0;
    // The quit goes ahead.
    virtual void onQuit() = 0;
};

} // namespace App
