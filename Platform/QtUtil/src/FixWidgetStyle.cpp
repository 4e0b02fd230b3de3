/*
 * Makes a widget draw the background its style sheet gives it.
 */
#include "Util/FixWidgetStyle.h"

#include <QWidget>

namespace Util {

void FixWidgetStyle::Apply(QWidget* widget) { widget->setAttribute(Qt::WA_StyledBackground, true); }

} // namespace Util
