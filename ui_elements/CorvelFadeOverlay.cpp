/*
 * Sizes and paints the edge fade strips and ties a pair of them to a scroll bar. Each overlay
 * filters its parent's move and resize events to stay against its edge at the helper's Thickness,
 * and paints a linear gradient from the helper's Color to full transparency. installFadeOverlays
 * links both strips' visibility to the bar's value and range, so each strip hides once the bar
 * reaches that strip's end.
 */
#include "CorvelFadeOverlay.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOption>

namespace Corvel {

CorvelFadeOverlay::CorvelFadeOverlay(Position position, QWidget* parent)
    : QWidget(parent)
    , m_position(position)
    , m_helper(parent) // a sibling: the theme styles it apart from the overlay
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // This runs before m_helper.Prepare(), so the first layout uses the helper's default thickness
    // of 32 until the next updatePos.
    updatePos();
    // Without a parent nothing is watched and updatePos returns early.
    if (parent)
        parent->installEventFilter(this);
    m_helper.Prepare();
}

CorvelFadeOverlay::~CorvelFadeOverlay() = default;

void CorvelFadeOverlay::updatePos()
{
    const QWidget* parent = parentWidget();
    if (!parent)
        return;
    const int thickness = m_helper.Thickness();
    const QSize area = parent->size();
    switch (m_position) {
    case Top:
    case Bottom:
        setFixedSize(area.width(), thickness);
        break;
    case Left:
    case Right:
        setFixedSize(thickness, area.height());
        break;
    }
    switch (m_position) {
    case Top:
    case Left:
        move(0, 0);
        break;
    case Bottom:
        // Example: a 300-pixel-high parent and thickness 32 put the bottom strip at y 268.
        move(0, area.height() - height());
        break;
    case Right:
        move(area.width() - width(), 0);
        break;
    }
}

bool CorvelFadeOverlay::eventFilter(QObject* watched, QEvent* event)
{
    // Both events come from the watched parent; the event is passed on, never consumed.
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        updatePos();
    return QWidget::eventFilter(watched, event);
}

void CorvelFadeOverlay::paintEvent(QPaintEvent*)
{
    QStyleOption option;
    option.initFrom(this);
    const QRect r = option.rect;
    const QColor edge = m_helper.Color().color();
    const QColor clear(0, 0, 0, 0);

    const bool across = m_position == Left || m_position == Right;
    // The gradient runs only across the strip's thickness: left to right for side strips, top to
    // bottom for the others, in the strip's own coordinates.
    QLinearGradient gradient(QPointF(0, 0), across ? QPointF(r.right(), 0) : QPointF(0, r.bottom()));
    // Top and Left are opaque at stop 0, their outer edge; Bottom and Right swap the stops so the
    // opaque end again meets the parent's edge.
    const bool opaqueFirst = m_position == Top || m_position == Left;
    gradient.setColorAt(0, opaqueFirst ? edge : clear);
    gradient.setColorAt(1, opaqueFirst ? clear : edge);

    QPainter painter(this);
    painter.fillRect(r, QBrush(gradient));
}

void installFadeOverlays(Qt::Orientation orientation, QAbstractScrollArea* area)
{
    const bool horizontal = orientation == Qt::Horizontal;
    auto* first = new CorvelFadeOverlay(horizontal ? CorvelFadeOverlay::Left : CorvelFadeOverlay::Top, area);
    // Called again now that the helper is prepared, so the theme's Thickness replaces the default
    // used during construction.
    first->updatePos();
    auto* second = new CorvelFadeOverlay(horizontal ? CorvelFadeOverlay::Right : CorvelFadeOverlay::Bottom, area);
    second->updatePos();
    QScrollBar* bar = horizontal ? area->horizontalScrollBar() : area->verticalScrollBar();

    // The overlays may die before the area's connections do, while the area destroys its children.
    const auto follow = [bar, start = QPointer<CorvelFadeOverlay>(first), end = QPointer<CorvelFadeOverlay>(second)] {
        if (start)
            start->setVisible(bar->value() != bar->minimum());
        if (end)
            end->setVisible(bar->maximum() != bar->value());
    };
    // With the area as context the connections end when the area is destroyed; rangeChanged covers
    // content that grows or shrinks without scrolling.
    QObject::connect(bar, &QScrollBar::valueChanged, area, follow);
    QObject::connect(bar, &QScrollBar::rangeChanged, area, follow);
    // Sets the starting visibility without waiting for a signal.
    follow();
}

} // namespace Corvel
