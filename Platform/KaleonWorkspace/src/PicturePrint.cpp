#include "PicturePrint_p.h"

#include "PictureMemory_p.h"
#include "PictureReader_p.h"
#include "PictureView_p.h"
#include "StepWatch_p.h"
#include "Kaleon/WorkspaceWindow.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <utility>

namespace Kaleon {

namespace {

// A PDF file's dots per inch: Qt's high resolution for it, as fine as printers print.
constexpr int kPdfDots = 1200;

// The rectangle a picture of size takes, centred in area.
QRect PlaceImage(const QSize& size, const QRect& area)
{
    QRect rect(QPoint(0, 0), size);
    rect.moveCenter(area.center());
    return rect;
}

// The finest dots per inch the printer offers; a PDF file's for a file, or for a printer that
// names none.
int PrinterDots(const QPrinter& printer)
{
    int dots = 0;
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        const QList<int> offered = QPrinterInfo::printerInfo(printer.printerName()).supportedResolutions();
        if (!offered.isEmpty())
            dots = *std::max_element(offered.begin(), offered.end());
    }
    return dots > 0 ? dots : kPdfDots;
}

// What the paint engine takes to put a picture on the page besides its pixels, which cannot be
// computed: Qt's PDF engine (also the one that prints through CUPS) encodes the picture as a JPEG
// of quality 94 in memory, with its alpha channel beside it, and a picture in another format than
// 32-bit RGB is first converted to one. Measured as the rise of the peak resident memory while a
// picture is painted on a PDF page at 1200 dpi: 0.06 to 0.29 bytes a pixel for photo-like pictures
// of 4000 x 4000 and 9583 x 9583 (the page copy of a 15000 x 15000 photo on A4), 1.16 for noise;
// a quarter more than noise's is reserved.
quint64 PaintEngineBytes(const QSize& size, QImage::Format format, bool alpha)
{
    const quint64 pixels = quint64(size.width()) * quint64(size.height());
    const bool converted = format != QImage::Format_RGB32 && format != QImage::Format_ARGB32;
    return pixels * 5 / 4 + (alpha ? pixels : 0) + (converted ? 4 * pixels : 0);
}

quint64 PaintEngineBytes(const QImage& image)
{
    return PaintEngineBytes(image.size(), image.format(), image.hasAlphaChannel());
}

StepWatch<PrintStep, const std::atomic<bool>&>& PrintSteps()
{
    static auto* const watch = new StepWatch<PrintStep, const std::atomic<bool>&>;
    return *watch;
}

QString LacksMemory()
{
    return WorkspaceWindow::tr("there is not enough memory to print it. Nothing was printed.");
}

} // namespace

quint64 PrintCost(const QPrinter& printer, const QSize& size, bool alpha)
{
    // A printer's own finest dots are asked for only as the print begins, on its worker.
    const QSize page = printer.pageLayout().fullRectPixels(kPdfDots).size();
    const QSize placed = size.scaled(page, Qt::KeepAspectRatio);
    if (placed.width() >= size.width())
        return PaintEngineBytes(size, QImage::Format_RGB32, alpha);
    const QImage::Format format = alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    return PictureBytes(placed, format) + PaintEngineBytes(placed, format, alpha);
}

QString PrintPicture(QPrinter& printer, const QImage& held, PictureSource& source, const std::atomic<bool>& abandoned)
{
    QString error;
    QImage image = held;
    if (image.isNull()) {
        if (const PictureSource::Pixels full = source.Full(&abandoned, &error))
            image = *full;
    }
    if (abandoned.load())
        return {};
    if (image.isNull())
        return IsOutOfMemory(error) ? LacksMemory() : error;
    // A printer starts at the screen's resolution: the page is laid out in the printer's own dots.
    printer.setResolution(PrinterDots(printer));
    const QRect page(0, 0, printer.width(), printer.height());
    const QRect place = PlaceImage(image.size().scaled(page.size(), Qt::KeepAspectRatio), page);
    // Averaged down only to the dots it takes on paper; a picture with fewer pixels goes as it
    // is, and the printer enlarges it.
    if (place.width() < image.width())
        image = AreaAveraged(image, place.size(), [&abandoned] { return abandoned.load(); });
    if (abandoned.load())
        return {};
    if (image.isNull())
        return LacksMemory();
    // Taken before the page is begun: a print refused then has written nothing. What is taken
    // inside the engine cannot be watched as it fills: whether the process may still have it is
    // asked once more, last, before the page.
    const Util::MemoryReservation engine = Util::MemoryBudget::Reserve(PaintEngineBytes(image));
    if (!engine || !engine.StillCovered())
        return LacksMemory();
    PrintSteps().Take(PrintStep::BeginPage, abandoned);
    if (abandoned.load())
        return {};
    QPainter painter(&printer);
    PrintSteps().Take(PrintStep::PageBegun, abandoned);
    painter.drawImage(place, image);
    return {};
}

void WatchPrintSteps(std::function<void(PrintStep, const std::atomic<bool>& abandoned)> watch)
{
    PrintSteps().Set(std::move(watch));
}

} // namespace Kaleon
