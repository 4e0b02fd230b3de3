#include "PicturePrint_p.h"

#include "PictureView_p.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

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

} // namespace

QString PrintPicture(QPrinter& printer, const QImage& held, PictureSource& source, const std::atomic<bool>& abandoned)
{
    QString error;
    QImage image = held;
    if (image.isNull()) {
        if (const PictureSource::Pixels full = source.Full(&abandoned, &error))
            image = *full;
    }
    if (abandoned.load() || image.isNull())
        return error;
    // A printer starts at the screen's resolution: the page is laid out in the printer's own dots.
    printer.setResolution(PrinterDots(printer));
    const QRect page(0, 0, printer.width(), printer.height());
    const QRect place = PlaceImage(image.size().scaled(page.size(), Qt::KeepAspectRatio), page);
    // Averaged down only to the dots it takes on paper; a picture with fewer pixels goes as it
    // is, and the printer enlarges it.
    if (place.width() < image.width())
        image = AreaAveraged(image, place.size(), [&abandoned] { return abandoned.load(); });
    if (abandoned.load() || image.isNull())
        return error;
    QPainter painter(&printer);
    painter.drawImage(place, image);
    return {};
}

} // namespace Kaleon
