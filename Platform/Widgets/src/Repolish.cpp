/*
 * Unpolishes and then polishes the widget through its current style, so selectors on changed
 * properties match again; applyStyleHint sets the property first.
 */
#include "Widgets/Repolish.h"

#include <QString>
#include <QStyle>
#include <QVariant>
#include <QWidget>

namespace Util {

void repolishWidget(QWidget* widget)
{
    QStyle* style = widget->style();
    style->unpolish(widget);
    style->polish(widget);
}

void applyStyleHint(QWidget* widget, const QString& hint)
{
    widget->setProperty("styleHint", hint);
    repolishWidget(widget);
}

} // namespace Util
