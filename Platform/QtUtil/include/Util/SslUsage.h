#pragma once

#include "QtUtilExport.h"

namespace Util {

// Whether the application uses "https" where it may choose the scheme of an address (true) or
// plain "http" (false). The preference is process-wide and holds for the rest of the run; it
// starts as true.
QT_UTIL_EXPORT void SetDefaultSslUsage(bool useSsl);
QT_UTIL_EXPORT bool GetDefaultSslUsage();

} // namespace Util
