#pragma once

#include "QtUtilExport.h"

class QWidget;

namespace Util {

// Turns the event loop until the widget's window is on the screen, and so painted once, or until
// boundMs have passed; it sleeps while no event comes. GUI thread, before the application's
// event loop runs: a request to end the application made meanwhile (QCoreApplication::exit) is
// passed on to that loop, which then ends at once, as it would have without the wait.
QT_UTIL_EXPORT void WaitUntilExposed(const QWidget& widget, int boundMs);

} // namespace Util
