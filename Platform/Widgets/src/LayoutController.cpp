/*
 * Holds a widget's top layout margin: setTopLayoutMargin stores the value and applies it. The
 * event filter applies it again whenever the widget is shown or asks for a new layout, which also
 * reaches a layout set later.
 */
#include "Widgets/LayoutController.h"

#include <QEvent>
#include <QLayout>
#include <QWidget>

namespace Util {

LayoutController::LayoutController(QWidget* widget) : QObject(widget), m_widget(widget)
{
    widget->installEventFilter(this);
}

LayoutController::~LayoutController() = default;

void LayoutController::setTopLayoutMargin(int margin)
{
    m_topMargin = margin;
    Apply();
}

bool LayoutController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_widget && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show))
        Apply();
    return QObject::eventFilter(watched, event);
}

void LayoutController::Apply()
{
    QLayout* layout = m_widget->layout();
    // A negative margin means none has been set; a widget without a layout waits for a later
    // event.
    if (layout == nullptr || m_topMargin < 0)
        return;
    QMargins margins = layout->contentsMargins();
    if (margins.top() == m_topMargin)
        return;
    margins.setTop(m_topMargin);
    layout->setContentsMargins(margins);
}

LayoutController* installLayoutController(QWidget* widget)
{
    // Searching direct children only means a controller that belongs to a child widget is not
    // taken for this one's.
    if (auto* existing = widget->findChild<LayoutController*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new LayoutController(widget);
}

} // namespace Util
