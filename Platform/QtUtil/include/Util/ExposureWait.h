#pragma once

#include "QtUtilExport.h"

class QWidget;

namespace Util {

// Turns the event loop until the widget's window is on the screen, and so painted once, or until
// boundMs have passed; it sleeps while no event comes. GUI thread, before the application's
// event loop runs: what would have ended that loop meanwhile is passed on to it, which then ends
// at once, as it would have without the wait: a request to end the application
// (QCoreApplication::exit), and a close of the widget that left no window open (Qt ends the
// application on its last window's close only while the application's loop runs).
QT_UTIL_EXPORT void WaitUntilExposed(QWidget& widget, int boundMs);

} // namespace Util
