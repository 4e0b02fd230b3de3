#pragma once

#include "WidgetsExport.h"

class QWidget;

namespace Util {

// Re-applies the widget's style to this one widget (its children are left alone), so that
// style-sheet rules, qproperty-* values among them, take effect after a change of object
// name, dynamic property or application style sheet.
WIDGETS_EXPORT void repolishWidget(QWidget* widget);

} // namespace Util
