#pragma once

#include "ApplicationExport.h"

#include <memory>

namespace App {

class ISettingsManager;

// Asks the user once whether anonymous usage statistics may be sent. It asks only while
// "is_first_show_appstore_statistic" reads true (its default) and "sendStatistics" reads false;
// the answer goes to "sendStatistics" (Agree: true; Disagree, Escape or closing the box: false)
// and the question is never asked again. A null settings manager asks nothing.
//
// Note: here "sendStatistics" defaults to false, so no statistics are sent before the user
// agrees; the executable's own consent dialog keeps its own default for the same key.
APPLICATION_EXPORT void RequestAppStoreStatistics(const std::shared_ptr<ISettingsManager>& settings);

} // namespace App
