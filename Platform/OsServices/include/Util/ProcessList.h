#pragma once

#include "OsServicesExport.h"

#include <string>
#include <vector>

namespace Util {

// The executable path of every running process, in the order the system lists them; an empty
// text for a process whose executable cannot be read (another user's, one that just ended).
OS_SERVICES_EXPORT std::vector<std::string> RunningExecutables();

} // namespace Util
