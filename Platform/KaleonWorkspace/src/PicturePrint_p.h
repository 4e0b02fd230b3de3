#pragma once

#include "KaleonWorkspaceExport.h"

#include <QImage>
#include <QString>

#include <atomic>

class QPrinter;

namespace Kaleon {

class PictureSource;

// Prints the picture in the middle of printer's page, as large as it fits, averaged to the size it
// takes there as the window shows it: held when its full-size pixels are at hand, else those of
// source. Returns why the pixels cannot be decoded again (translated), else empty. Any thread;
// stops, printing nothing, once abandoned becomes true before the page is begun.
KALEON_WORKSPACE_EXPORT QString PrintPicture(QPrinter& printer, const QImage& held, PictureSource& source,
                                             const std::atomic<bool>& abandoned);

} // namespace Kaleon
