/*
 * Repaints the bar on its area's mouse enter and leave events and draws it through the current
 * style, dropping the slider while the area is not under the mouse or the range is empty.
 * convertScrollBarsToCorvel installs one such bar per orientation.
 */
#include "CorvelScrollBar.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPainter>
#include <QStyleOptionSlider>

namespace Corvel {

CorvelScrollBar::CorvelScrollBar(Qt::Orientation orientation, QAbstractScrollArea* area)
    : QScrollBar(orientation, area)
    , m_area(area)
{
    // The area is required: the constructor dereferences it, and paintEvent later reads its hover
    // state.
    m_area->installEventFilter(this);
}

CorvelScrollBar::~CorvelScrollBar() = default;

bool CorvelScrollBar::eventFilter(QObject* watched, QEvent* event)
{
    // Enter and Leave come from the watched area; update() makes paintEvent read WA_UnderMouse
    // again.
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave)
        update();
    return QScrollBar::eventFilter(watched, event);
}

void CorvelScrollBar::paintEvent(QPaintEvent*)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    // Every subcontrol is marked active, so the style draws them in their active state wherever
    // the pointer is.
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_All;
    // Example: range 0 to 0 hides the slider even under the mouse, leaving groove and arrows.
    if (!m_area->testAttribute(Qt::WA_UnderMouse) || maximum() == minimum()) {
        option.subControls &= ~QStyle::SC_ScrollBarSlider;
        option.activeSubControls &= ~QStyle::SC_ScrollBarSlider;
    }
    QPainter painter(this);
    style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
}

void convertScrollBarsToCorvel(QAbstractScrollArea* area)
{
    area->setVerticalScrollBar(new CorvelScrollBar(Qt::Vertical, area));
    area->setHorizontalScrollBar(new CorvelScrollBar(Qt::Horizontal, area));
}

} // namespace Corvel
