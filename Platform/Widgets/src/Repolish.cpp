#include "Widgets/Repolish.h"

#include <QStyle>
#include <QWidget>

namespace Util {

void repolishWidget(QWidget* widget)
{
    QStyle* style = widget->style();
    style->unpolish(widget);
    style->polish(widget);
}

} // namespace Util
