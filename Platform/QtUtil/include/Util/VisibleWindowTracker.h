#pragma once

#include "QtUtilExport.h"

namespace Util {

// Whether a top-level window of this process is visible on the screen. The GUI thread keeps
// the answer up to date from the show and hide events of the windows; any thread may read it.
class QT_UTIL_EXPORT VisibleWindowTracker
{
public:
    // Starts tracking (once; later calls only look again). GUI thread; needs the application.
    static void Start();
    // False until Start has run.
    static bool AnyVisible();
};

} // namespace Util
