/*
 * Moves a scroll area's scroll bars as pan gestures arrive, so the content follows the finger. The
 * Emitter base reports pans, and the constructor routes each of them into scrollByPanning. A pan's
 * begin step records the start point. For an item view, it also saves the view's scroll modes and
 * switches both to per-pixel. Each middle step moves both bars by the distance from the last
 * point. The end step restores the saved modes.
 */
#include "GestureScroller.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace App {

Gesture::Scroller::Scroller(QAbstractScrollArea* area)
    : Emitter(area), m_area(area), m_view(qobject_cast<QAbstractItemView*>(area))
{
    // Every pan kind is switched on, so each pan the emitter reports reaches scrollByPanning.
    connect(this, &Emitter::pan, this, &Scroller::scrollByPanning);
    setHorizontalPanEnabled(true);
    setVerticalPanEnabled(true);
    setPanGutterEnabled(true);
    setPanInertiaEnabled(true);
}

Gesture::Scroller::~Scroller() = default;

void Gesture::Scroller::scrollByPanning(const Pan& pan)
{
    QScrollBar* horizontal = m_area->horizontalScrollBar();
    QScrollBar* vertical = m_area->verticalScrollBar();
    // m_view is null when the area is not an item view; then only the bar moves below apply.
    if (pan.begin && m_view != nullptr) {
        m_horizontalMode = m_view->horizontalScrollMode();
        m_verticalMode = m_view->verticalScrollMode();
        m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    }
    if (pan.end && m_view != nullptr) {
        // Per-item scrolling cannot reach the pixel end of the range: keep a view that was
        // scrolled to the end at the end.
        const bool horizontalAtEnd = horizontal->value() == horizontal->maximum();
        const bool verticalAtEnd = vertical->value() == vertical->maximum();
        // The end check is read first, while the bars still count pixels.
        m_view->setHorizontalScrollMode(m_horizontalMode);
        m_view->setVerticalScrollMode(m_verticalMode);
        if (horizontalAtEnd && m_horizontalMode == QAbstractItemView::ScrollPerItem)
            horizontal->setValue(horizontal->maximum());
        if (verticalAtEnd && m_verticalMode == QAbstractItemView::ScrollPerItem)
            vertical->setValue(vertical->maximum());
    }
    // Last point (100,200) and pan point (90,230): horizontal goes up by 10 and vertical goes down
    // by 30, because the content moves with the finger. setValue keeps values inside the bar's
    // range.
    if (!pan.begin && !pan.end) {
        horizontal->setValue(horizontal->value() + m_lastPoint.x() - pan.pos.x());
        vertical->setValue(vertical->value() + m_lastPoint.y() - pan.pos.y());
    }
    // Stored on begin and end as well, so the first move measures from where the pan started.
    m_lastPoint = pan.pos;
}

} // namespace App
