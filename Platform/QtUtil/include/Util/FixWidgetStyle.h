#pragma once

#include "QtUtilExport.h"

class QWidget;

namespace Util {

// Makes a widget paint the background and border its style sheet gives it, as plain
// QWidget subclasses otherwise do not.
struct QT_UTIL_EXPORT FixWidgetStyle
{
    static void Apply(QWidget* widget);
};

} // namespace Util
