/*
 * Moves a widget's window while the left button drags inside the given area. On a press, the
 * filter records the cursor's offset from the window frame. Each move then places the window so
 * that offset is kept, and a left release ends the drag.
 */
#include "GuiEvents/WidgetDragger.h"

#include <QMouseEvent>
#include <QWidget>

namespace GuiEvents {

WidgetDragger::WidgetDragger(QWidget* widget, const QRect& area) : QObject(widget), m_widget(widget), m_area(area)
{
    widget->installEventFilter(this);
}

WidgetDragger::~WidgetDragger() = default;

bool WidgetDragger::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_widget)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && m_area.contains(mouse->pos())) {
            m_dragging = true;
            // Example: pressed at global (500, 300) with the frame at (400, 250), the offset is
            // (100, 50); a move to (620, 330) puts the window at (520, 280).
            m_grabOffset = mouse->globalPos() - m_widget->window()->frameGeometry().topLeft();
            // Press, move and release events that belong to a drag are consumed, so the widget
            // itself never sees them.
            return true;
        }
        break;
    }
    case QEvent::MouseMove:
        if (m_dragging) {
            m_widget->window()->move(static_cast<QMouseEvent*>(event)->globalPos() - m_grabOffset);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_dragging && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            m_dragging = false;
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace GuiEvents
