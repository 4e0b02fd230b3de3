#pragma once

namespace Kaleon {

// Sets the verbose level and the log buffering: everything, written at once, while extended
// logs are on (the preferences switch them on for a few hours); otherwise what GLOG_v and
// GLOG_logbuflevel ask for, each 0 when its variable is unset or not a number. Runs at start and
// whenever the extended-log preference changes. Needs the running application's settings.
void ApplyLogLevels();
// The same for a known state of the extended logs.
void ApplyLogLevels(bool extendedLogActive);

} // namespace Kaleon
