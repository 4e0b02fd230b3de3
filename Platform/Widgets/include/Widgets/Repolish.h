#pragma once

#include "WidgetsExport.h"

class QString;
class QWidget;

namespace Util {

// Re-applies the widget's style to this one widget (its children are left alone), so that
// style-sheet rules, qproperty-* values among them, take effect after a change of object
// name, dynamic property or application style sheet.
WIDGETS_EXPORT void repolishWidget(QWidget* widget);

// Sets the dynamic property "styleHint" that the themes select on, and repolishes the widget
// so the new look shows at once. An empty hint returns the widget to its plain look.
WIDGETS_EXPORT void applyStyleHint(QWidget* widget, const QString& hint);

} // namespace Util
