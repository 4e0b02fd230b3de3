#pragma once

#include "WidgetsExport.h"

#include <QObject>
#include <QPoint>
#include <QRect>

class QWidget;

namespace GuiEvents {

// Lets the user move a frameless window by dragging inside an area of one of its widgets
// (in that widget's coordinates) with the left mouse button. Owned by the widget.
class WIDGETS_EXPORT WidgetDragger : public QObject
{
    Q_OBJECT

public:
    WidgetDragger(QWidget* widget, const QRect& area);
    ~WidgetDragger() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_widget;
    QRect m_area;
    bool m_dragging = false;
    QPoint m_grabOffset;
};

} // namespace GuiEvents
