#pragma once

#include "AppSupportExport.h"

#include <string>

namespace App {

// Starts glog for the program once; later calls do nothing. Log files go to "logs" in the
// user's application data folder, named after productSettingsId (characters that could leave
// that folder become "_"); glog's own GLOG_* environment settings still apply. The program's log
// files there that have not been written to for a week are removed then, but for those of
// processes of this host that still run (the process id ends a log's name).
APP_SUPPORT_EXPORT void InitGlog(const std::string& productSettingsId);

} // namespace App

namespace Logging {

// The verbose level (VLOG) in force from now on.
APP_SUPPORT_EXPORT void SetLogLevel(int level);
// Messages up to this severity are buffered; -1 writes every message at once.
APP_SUPPORT_EXPORT void SetLogBufLevel(int level);
// Set the level from GLOG_v / GLOG_logbuflevel; false, changing nothing, when the variable is
// unset or not a whole number.
APP_SUPPORT_EXPORT bool ResetLogLevelToEnvironment();
APP_SUPPORT_EXPORT bool ResetLogBufLevelToEnvironment();

} // namespace Logging
