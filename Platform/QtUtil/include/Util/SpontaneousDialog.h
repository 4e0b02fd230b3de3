#pragma once

#include "QtUtilExport.h"

class QWidget;

namespace Util {

// Where dialogs that open on their own (not at the user's request) find their parent.
class QT_UTIL_EXPORT SpontaneousDialog
{
public:
    // The main window set last, or null when none was set or it has been destroyed.
    static QWidget* GetMainWindow();
    static void SetMainWindow(QWidget* window);
};

} // namespace Util
