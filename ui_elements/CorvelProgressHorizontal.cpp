/*
 * Paints the bar indicator: the background from the shared painting helper, a full-width rounded
 * groove in GrooveFill, then a rounded segment in the returned brush over it. G::Bar turns the
 * widget rectangle and GrooveThickness into the track's top, height and corner radius, used by
 * both shapes. The segment comes from the value's G::PerMille of the range, or from the animation
 * clock while the range is empty.
 */
#include "CorvelProgressHorizontal.h"

#include "ProgressGeometry_p.h"
#include "ProgressPainting_p.h"

#include <QPainter>
#include <QStyleOptionProgressBar>

namespace Corvel {

CorvelProgressHorizontal::CorvelProgressHorizontal(QWidget* parent)
    : CorvelProgressAbstract(parent)
    , m_helper(this)
{
    connect(this, &QObject::objectNameChanged, &m_helper, &PropertyProviderBase::Prepare);
}

CorvelProgressHorizontal::~CorvelProgressHorizontal() = default;

void CorvelProgressHorizontal::paintEvent(QPaintEvent*)
{
    namespace G = ProgressGeometry;
    QPainter painter(this);
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    const QBrush fill = PaintProgressBackground(painter, option, *this);

    const G::BarTrack bar = G::Bar(option.rect, m_helper.GrooveThickness());
    painter.setBrush(m_helper.GrooveFill());
    // The groove starts at x 0 and spans the whole widget width.
    painter.drawRoundedRect(QRectF(0, bar.top, option.rect.width(), bar.height), bar.radius, bar.radius, Qt::AbsoluteSize);
    painter.setBrush(fill);

    G::Segment segment{};
    if (option.minimum != option.maximum) {
        segment = G::BarValue(bar, G::PerMille(option.progress, option.minimum, option.maximum));
    } else {
        startAnimationIfNeeded();
        segment = G::BarBusy(bar, getAnimationFrame(), m_helper.AnimationSpeed(), m_helper.AnimationProgressRelative());
    }
    // Only the segment's x and width vary; top, height and radius match the groove, so the fill
    // lies exactly on it.
    painter.drawRoundedRect(QRectF(segment.x, bar.top, segment.width, bar.height), bar.radius, bar.radius, Qt::AbsoluteSize);
}

} // namespace Corvel
