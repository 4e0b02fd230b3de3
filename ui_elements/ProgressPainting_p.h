#pragma once

#include <QBrush>

class QPainter;
class QProgressBar;
class QStyleOptionProgressBar;

namespace Corvel {

// The start both indicators share: no pen, antialiasing, the palette's background over the
// whole widget. Returns the palette's brush for the filled part.
QBrush PaintProgressBackground(QPainter& painter, const QStyleOptionProgressBar& option, const QProgressBar& widget);

} // namespace Corvel
