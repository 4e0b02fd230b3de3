/*
 * Paints the ring indicator: the background from the shared painting helper, a full groove circle
 * in GrooveFill, then an arc over it. ProgressGeometry supplies the ring rectangle and the arc,
 * taken from the value's G::PerMille of the range, or from the animation clock while the range is
 * empty.
 */
#include "CorvelProgressCircular.h"

#include "ProgressGeometry_p.h"
#include "ProgressPainting_p.h"

#include <QPainter>
#include <QStyleOptionProgressBar>

namespace Corvel {

CorvelProgressCircular::CorvelProgressCircular(QWidget* parent)
    : CorvelProgressAbstract(parent)
    , m_helper(this)
{
    connect(this, &QObject::objectNameChanged, &m_helper, &PropertyProviderBase::Prepare);
}

CorvelProgressCircular::~CorvelProgressCircular() = default;

void CorvelProgressCircular::paintEvent(QPaintEvent*)
{
    namespace G = ProgressGeometry;
    QPainter painter(this);
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    const QBrush fill = PaintProgressBackground(painter, option, *this);
    const int thickness = m_helper.GrooveThickness();

    const QRectF ring = G::RingRect(option.rect, thickness);
    // No brush, so drawEllipse only strokes the groove with a pen as wide as the thickness.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(m_helper.GrooveFill(), thickness));
    painter.drawEllipse(ring);
    // The arc pen uses the brush PaintProgressBackground returned, so the arc is drawn in that
    // fill over the groove.
    painter.setPen(QPen(fill, thickness));

    G::Arc arc{};
    if (option.minimum != option.maximum) {
        arc = G::RingValueArc(G::PerMille(option.progress, option.minimum, option.maximum));
    } else {
        startAnimationIfNeeded();
        arc = G::RingBusyArc(getAnimationFrame(), m_helper.AnimationSpeed(), m_helper.AnimationProgressRelative());
    }
    // Both arcs are drawn on the same ring rectangle and with the same pen width as the groove, so
    // the arc covers the groove exactly.
    painter.drawArc(ring, arc.start, arc.span);
}

} // namespace Corvel
