#pragma once

#include "App/IInternetConnectionChecker.h"

#include <chrono>
#include <memory>

namespace App {

// The connection checker of the application utility library. This stand-in probes nothing, so
// that no test reaches the network: it reports a connection, and no check has run. period is
// how often a real checker would look.
APP_SUPPORT_EXPORT std::shared_ptr<IInternetConnectionChecker>
createInternetConnectionChecker(std::chrono::microseconds period);

// The period a checker from createInternetConnectionChecker was made with; zero for another one.
APP_SUPPORT_EXPORT std::chrono::microseconds CheckPeriod(const IInternetConnectionChecker& checker);

} // namespace App
