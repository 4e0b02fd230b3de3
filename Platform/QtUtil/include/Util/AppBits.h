#pragma once

#include "QtUtilExport.h"

#include <string>

namespace Util {

// The bitness of the running build as decimal text ("64").
QT_UTIL_EXPORT std::string AppBits();

} // namespace Util
