/*
 * Paints the backdrop both progress indicators share and returns the palette's foreground-role
 * brush, which the caller uses for the filled part.
 */
#include "ProgressPainting_p.h"

#include <QPainter>
#include <QProgressBar>
#include <QStyleOptionProgressBar>

namespace Corvel {

QBrush PaintProgressBackground(QPainter& painter, const QStyleOptionProgressBar& option, const QProgressBar& widget)
{
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing);
    // The option's current colour group gives a disabled or inactive widget its own brushes.
    const QPalette::ColorGroup group = option.palette.currentColorGroup();
    painter.fillRect(option.rect, option.palette.brush(group, widget.backgroundRole()));
    return option.palette.brush(group, widget.foregroundRole());
}

} // namespace Corvel
