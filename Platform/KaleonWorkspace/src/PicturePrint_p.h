#pragma once

#include "KaleonWorkspaceExport.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <atomic>
#include <functional>

class QPrinter;

namespace Kaleon {

class PictureSource;

// Prints the picture in the middle of printer's page, as large as it fits: held when its full-size
// pixels are at hand, else those of source. The page is laid out at the finest resolution the
// printer offers (1200 dots per inch for a PDF file), which the printer is set to; the picture's
// own pixels go to it, averaged down (as the window shows it) only where they are more than the
// dots it takes there, and painted in pieces of rows, which the paint engine encodes and writes
// one after the other, so that it holds a piece's memory, not the page's. Returns why the picture
// cannot be printed (translated), else empty: the pixels cannot be decoded again, the file cannot
// be written, or the memory of the decode, the page's copy or what the paint engine takes for a
// piece does not fit the budget (Util::MemoryBudget), each taken before the page is begun, so that
// nothing is printed; or the process may no longer have the engine's memory as a piece is begun
// (others took memory meanwhile), where the page stops. A file (the printer's output file name)
// is written beside its place and put there whole once the page is: a print stopped leaves any
// file of that name as it was; a printer takes the page as it stopped. Any thread; stops, printing
// nothing, once abandoned becomes true before the page is begun.
KALEON_WORKSPACE_EXPORT QString PrintPicture(QPrinter& printer, const QImage& held, PictureSource& source,
                                             const std::atomic<bool>& abandoned);

// Whether reason (PrintPicture's) is that memory lacked.
KALEON_WORKSPACE_EXPORT bool IsLackOfMemoryToPrint(const QString& reason);

// The memory PrintPicture reserves for a picture of size (alpha: with an alpha channel) beside its
// full-size pixels, as far as it can be told before the print: its page copy and what the paint
// engine takes for a piece of it, for a page at a PDF file's resolution.
KALEON_WORKSPACE_EXPORT quint64 PrintCost(const QPrinter& printer, const QSize& size, bool alpha);

// The steps of a print, in their order: its page about to be begun (the print may still stop
// there, printing nothing), and begun.
enum class PrintStep { BeginPage, PageBegun };
// For tests: watch (when set) is called on the printing thread as each step of every print is
// taken, with the print's abandoned flag; an empty one ends the watch. Any thread.
KALEON_WORKSPACE_EXPORT void WatchPrintSteps(std::function<void(PrintStep, const std::atomic<bool>& abandoned)> watch);

} // namespace Kaleon
